// The settings file's lines, read as kevra-cli and the window programs read them.

#include "ui/settings_file.h"

#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kevra::ui {
namespace {

using testing::TempFolder;

// Never opened: read_settings only puts this name in front of its errors, as the expected errors
// show.
constexpr const char* kFile = "/home/u/.config/kevra/kevra.conf";

// The defaults with the changes of one row.
struct Expected {
    // Each field holds a default, so a row names only what it changes, as in {.jobs = 1}.
    std::string source = "auto";
    const char* lrclib_url = nullptr;  // nullptr: the built-in one
    const char* keyword_site = nullptr;  // nullptr: the built-in one
    const char* form_site = nullptr;  // nullptr: the built-in one
    int32_t jobs = kDefaultJobs;
    // Text passed through parse_format_list at comparison time, so a row states formats as the
    // file would, for example "flac,m4a,mp3".
    const char* formats = "mp3";  // as parse_format_list takes it
    bool subfolders = false;
    bool skip_existing = false;
};

// Compares every field of settings with the row; a nullptr address is compared with the value from
// default_settings() rather than with a fixed string.
void expect_settings(const Settings& settings, const Expected& expected)
{
    const Settings defaults = default_settings();
    EXPECT_EQ(settings.source, expected.source);
    EXPECT_EQ(settings.lrclib_url, expected.lrclib_url ? Text(expected.lrclib_url) : defaults.lrclib_url);
    EXPECT_EQ(settings.sites.keyword_site,
              expected.keyword_site ? Text(expected.keyword_site) : defaults.sites.keyword_site);
    EXPECT_EQ(settings.sites.form_site, expected.form_site ? Text(expected.form_site) : defaults.sites.form_site);
    EXPECT_EQ(settings.jobs, expected.jobs);
    // Both sides go through parsing, so the comparison is on the resulting formats and not on
    // their spelling.
    EXPECT_EQ(settings.formats, parse_format_list(expected.formats).formats);
    EXPECT_EQ(settings.subfolders, expected.subfolders);
    EXPECT_EQ(settings.skip_existing, expected.skip_existing);
}

TEST(ReadSettings, TakesGoodLines)
{
    struct Case {
        const char* name;
        std::string content;
        Expected expected;
    };
    // Worked rows: "jobs=08" gives 8, a leading byte order mark is skipped, a last line without
    // "\n" still counts, and of two source lines the later one wins.
    const Case cases[] = {
        {"an empty file", "", {}},
        {"comments and blank lines only", "# Kevra\n\n   \n\t# source = lrclib\n", {}},
        {"every key, spaced around =",
         "source = form\nlrclib = https://lyrics.example.org\nkeyword_site = kw.example.com\n"
         "form_site = 198.18.0.3:8080\njobs = 16\n",
         {"form", "https://lyrics.example.org", "kw.example.com", "198.18.0.3:8080", 16}},
        {"one song at a time", "jobs = 1\n", {.jobs = 1}},
        {"a count with a leading zero", "jobs=08\n", {.jobs = 8}},
        {"no blanks around =, tabs elsewhere", "source=lrclib\n\tkeyword_site\t=\tkw.example.com\t\n",
         {"lrclib", nullptr, "kw.example.com"}},
        {"CR LF line ends", "# settings\r\nsource = keyword\r\n\r\nform_site = fm.example.com\r\n",
         {"keyword", nullptr, nullptr, "fm.example.com"}},
        {"a byte order mark before the first key", "\xEF\xBB\xBFsource = lrclib\n", {"lrclib"}},
        {"the last line without its line end", "source = auto\nsource = form", {"form"}},
        {"a later line wins", "source = form\nsource = lrclib\n", {"lrclib"}},
        {"a self-hosted service: plain http, a port and a path, the ending / dropped",
         "lrclib = http://192.168.1.5:3000/lrclib/\n", {"auto", "http://192.168.1.5:3000/lrclib"}},
        {"the scheme in capitals", "lrclib = HTTPS://lrclib.example.net\n",
         {"auto", "HTTPS://lrclib.example.net"}},
        {"a value that holds =", "lrclib = https://x.example.com/a=b\n",
         {"auto", "https://x.example.com/a=b"}},
        {"every format, every folder", "formats = all\nsubfolders = yes\n",
         {.formats = "all", .subfolders = true}},
        {"a list of formats in any case, spaced", "formats = FLAC, m4a,Mp3\n", {.formats = "flac,m4a,mp3"}},
        {"subfolders turned off again", "subfolders = yes\nsubfolders = no\n", {}},
        {"songs with a lyric left alone", "skip_existing = yes\n", {.skip_existing = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty error means the whole content was taken.
        const SettingsRead read = read_settings(c.content, kFile);
        EXPECT_EQ(read.error, Text()) << read.error.str();
        expect_settings(read.settings, c.expected);
    }
}

TEST(ReadSettings, NamesTheFileAndTheFirstWrongLine)
{
    struct Case {
        const char* name;
        std::string content;
        const char* error;  // after "FILE:"
    };
    const Case cases[] = {
        {"an unknown key, after a comment and a blank line", "# mine\n\ncolour = red\n", "3: unknown key \"colour\""},
        {"keys are written in lower case", "Source = auto\n", "1: unknown key \"Source\""},
        {"the option's spelling is not the key", "keyword-site = kw.example.com\n",
         "1: unknown key \"keyword-site\""},
        {"a line without =", "source lrclib\n", "1: not a \"key = value\" line: source lrclib"},
        {"an empty value", "source =\n", "1: source needs a value"},
        {"an unknown source", "source = web\n", "1: source takes auto, embedded, keyword, form or lrclib, not web"},
        {"a source in Chinese, shown as written", "source = \xE8\x87\xAA\xE5\x8A\xA8\n",
         "1: source takes auto, embedded, keyword, form or lrclib, not \xD7\xD4\xB6\xAF"},
        {"an address of another scheme", "lrclib = ftp://lrclib.net\n",
         "1: lrclib takes an http:// or https:// address with a host, not ftp://lrclib.net"},
        {"an address without a host", "lrclib = https://\n",
         "1: lrclib takes an http:// or https:// address with a host, not https://"},
        {"a host alone is no address", "lrclib = lrclib.net\n",
         "1: lrclib takes an http:// or https:// address with a host, not lrclib.net"},
        {"an address with a query", "lrclib = https://lrclib.net/?a=1\n",
         "1: lrclib takes an http:// or https:// address with a host, not https://lrclib.net/?a=1"},
        {"an address with user information", "lrclib = https://me@lrclib.net\n",
         "1: lrclib takes an http:// or https:// address with a host, not https://me@lrclib.net"},
        {"an address with a blank inside", "lrclib = https://lrclib.net/a b\n",
         "1: lrclib takes an http:// or https:// address with a host, not https://lrclib.net/a b"},
        {"a site with a scheme", "keyword_site = http://kw.example.com\n",
         "1: keyword_site takes HOST or HOST:PORT, not http://kw.example.com"},
        {"a site with a path", "form_site = fm.example.com/lyrics\n",
         "1: form_site takes HOST or HOST:PORT, not fm.example.com/lyrics"},
        {"a site with port 0", "form_site = fm.example.com:0\n",
         "1: form_site takes HOST or HOST:PORT, not fm.example.com:0"},
        {"no songs at once", "jobs = 0\n", "1: jobs takes a number from 1 to 16, not 0"},
        {"more songs at once than allowed", "jobs = 17\n", "1: jobs takes a number from 1 to 16, not 17"},
        {"a count past any integer", "jobs = 99999999999\n", "1: jobs takes a number from 1 to 16, not 99999999999"},
        {"a negative count", "jobs = -4\n", "1: jobs takes a number from 1 to 16, not -4"},
        {"a count with a sign", "jobs = +4\n", "1: jobs takes a number from 1 to 16, not +4"},
        {"a count with a unit", "jobs = 4x\n", "1: jobs takes a number from 1 to 16, not 4x"},
        {"a count in words", "jobs = four\n", "1: jobs takes a number from 1 to 16, not four"},
        {"a site with a port past 65535", "form_site = fm.example.com:65536\n",
         "1: form_site takes HOST or HOST:PORT, not fm.example.com:65536"},
        {"a site with an empty port", "form_site = fm.example.com:\n",
         "1: form_site takes HOST or HOST:PORT, not fm.example.com:"},
        {"a site with an empty label", "keyword_site = kw..example.com\n",
         "1: keyword_site takes HOST or HOST:PORT, not kw..example.com"},
        {"a site whose label begins with -", "keyword_site = -kw.example.com\n",
         "1: keyword_site takes HOST or HOST:PORT, not -kw.example.com"},
        {"a site with an underscore", "keyword_site = kw_site.example.com\n",
         "1: keyword_site takes HOST or HOST:PORT, not kw_site.example.com"},
        {"an unknown format, named", "formats = mp3,aiff\n",
         "1: formats takes mp3, all or a list of mp3,flac,m4a,ogg,opus,wav,wma,ape, not aiff"},
        {"an empty name in the list", "formats = mp3,,flac\n",
         "1: formats takes mp3, all or a list of mp3,flac,m4a,ogg,opus,wav,wma,ape, not \"\""},
        {"all within a list", "formats = all,mp3\n",
         "1: formats takes mp3, all or a list of mp3,flac,m4a,ogg,opus,wav,wma,ape, not all"},
        {"subfolders as a number", "subfolders = 1\n", "1: subfolders takes yes or no, not 1"},
        {"skipping in capitals", "skip_existing = YES\n", "1: skip_existing takes yes or no, not YES"},
        {"a control byte", std::string("source = auto\x01\n"), "1: a control character in the line"},
        {"a zero byte, which would cut the value short", std::string("source = lrclib\0x\n", 18),
         "1: a control character in the line"},
        {"CR LF lines are counted as lines", "# a\r\n\r\nsource = x\r\n",
         "3: source takes auto, embedded, keyword, form or lrclib, not x"},
        {"a lone CR does not end a line", "# a\rsource = x\n", "1: a control character in the line"},
        {"the first of two wrong lines", "a = 1\nb = 2\n", "1: unknown key \"a\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsRead read = read_settings(c.content, kFile);
        // Each error is the file name, a colon, then the line number and the message.
        EXPECT_EQ(read.error, concat_text(kFile, ":", c.error));
        // On any error the settings are the plain defaults, whatever good lines came first.
        expect_settings(read.settings, {});
    }
}

// The window's last folders (ui/last_folders.h) are read as paths in UTF-8, beside the
// lyric settings, which they leave alone; kevra-cli reads the same file without error.
TEST(ReadSettings, TakesTheWindowsLastFolders)
{
    // The last-folder keys sit among the lyric settings: a later last_convert_source replaces the
    // earlier one, no blanks are needed around =, and the CR LF after source is taken as a line
    // end.
    const SettingsRead read = read_settings("# folders\nlast_scan_folder = /home/u/\xE9\x9F\xB3\xE4\xB9\x90\n"
                                            "source = lrclib\r\nlast_convert_source=D:\\old\\a b\t\n"
                                            "last_convert_output = /tmp/out\nlast_convert_source = D:\\new\n",
                                            kFile);
    EXPECT_EQ(read.error, Text());
    expect_settings(read.settings, {"lrclib"});
    // The folder keys reach last_folders, while the source line still sets source to lrclib.
    EXPECT_EQ(read.last_folders, (FoldersByPurpose{{FolderPurpose::ScanFolder, "/home/u/\xD2\xF4\xC0\xD6"},
                                                   {FolderPurpose::ConvertSource, "D:\\new"},
                                                   {FolderPurpose::ConvertOutput, "/tmp/out"}}));
    // A folder key still needs a value, and an unknown folder key is refused like any other key.
    EXPECT_EQ(read_settings("last_scan_folder =\n", kFile).error, concat_text(kFile, ":1: last_scan_folder needs a value"));
    EXPECT_EQ(read_settings("last_output_folder = /x\n", kFile).error,
              concat_text(kFile, ":1: unknown key \"last_output_folder\""));
}

TEST(ReadSettings, AWrongLineUndoesTheGoodOnesBeforeIt)
{
    const SettingsRead read = read_settings("source = lrclib\nform_site = fm.example.com\nsource = none\n", kFile);
    EXPECT_EQ(read.error, concat_text(kFile, ":3: source takes auto, embedded, keyword, form or lrclib, not none"));
    expect_settings(read.settings, {});
}

TEST(ReadSettingsFile, ReadsTheFileAtPath)
{
    // TempFolder gives the files real paths; write returns the path of the file it writes.
    TempFolder folder;
    struct Case {
        const char* name;
        Text path;
        Expected expected;
        Text error;
    };
    // A CR LF line end, which the file reader takes as read_settings does.
    const Text good = folder.write("kevra.conf", "source = keyword\r\n");
    const Text bad = folder.write("bad.conf", "\n\nsource = none\n");
    // 64 * 1024 + 1 = 65537 bytes, one past the largest file accepted.
    const Text too_large = folder.write("large.conf", std::string(64 * 1024 + 1, '#'));
    // 64 * 1024 - 14 = 65522 '#' bytes, then "\n" and "source = form", 14 bytes more, make exactly
    // 65536, which is read, and its last line sets source.
    const Text just_fits = folder.write("fits.conf", std::string(64 * 1024 - 14, '#') + "\nsource = form");
    // A missing file and an empty path both give no error and the defaults; a folder at the path
    // cannot be read.
    const Case cases[] = {
        {"a missing file changes nothing", folder.child("missing.conf"), {}, {}},
        {"no place for the file changes nothing", {}, {}, {}},
        {"a good file", good, {"keyword"}, {}},
        {"a bad file: the error names its path", bad, {},
         concat_text(bad, ":3: source takes auto, embedded, keyword, form or lrclib, not none")},
        {"a folder in the file's place", folder.make_folder("folder.conf"), {},
         concat_text(folder.child("folder.conf"), ": cannot be read")},
        {"a file too large to be settings", too_large, {}, concat_text(too_large, ": too large for a settings file")},
        {"a file of 64 KiB", just_fits, {"form"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // read_settings_file reads the file at path and puts that path in front of any error.
        const SettingsRead read = read_settings_file(c.path);
        // The expected error is an empty Text for the rows that must read without fault.
        EXPECT_EQ(read.error, c.error);
        expect_settings(read.settings, c.expected);
    }
}

}  // namespace
}  // namespace kevra::ui
