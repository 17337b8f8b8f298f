/*
 * Tests the console's command-line parsing and the texts it prints. parse_arguments turns a list
 * of words into a request (Run, Help, Version or BadUsage) and an error text. For a run it also
 * gives options: the output place, a custom folder, whether to open the file manager, the folder
 * to scan, and an ordered list of setting changes. The third test hands those changes to
 * load_program_settings along with a real settings file, and expects each option to override only
 * its own key. Every table-driven case runs under SCOPED_TRACE, so a failure names its case. The
 * last two tests pin the exact usage text and one sentence of the help.
 */
#include "ui/console/options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "ui/console/argument_words.h"
#include "ui/settings_file.h"

namespace kevra::ui::console {
namespace {

using kevra::testing::TempFolder;

TEST(ParseArgumentsTest, RunsWithWhatTheOptionsSay)
{
    // One expected parse. settings lists each SettingChange in the order the words gave them, so a
    // repeated option appears twice instead of replacing the earlier one.
    struct Case {
        const char* name;
        std::vector<Text> arguments;
        OutputPlace place;
        Text custom;
        std::vector<SettingChange> settings;
        bool open;
        Text folder;
    };
    // In the case with "--output out" then "--output beside", the place goes back to BesideSongs
    // but custom_output_folder still holds "out". Setting keys use underscores (keyword_site)
    // while option names use dashes (--keyword-site).
    const Case cases[] = {
        {"defaults", words({"songs"}), OutputPlace::BesideSongs, {}, {}, false, "songs"},
        {"lrc folder, form site, open", words({"--output", "lrc", "--source", "form", "--open", "songs"}),
         OutputPlace::LrcSubfolder, {}, {{"source", "form"}}, true, "songs"},
        {"options after the folder, with =", words({"songs", "--output=/tmp/out", "--source=keyword"}),
         OutputPlace::Custom, "/tmp/out", {{"source", "keyword"}}, false, "songs"},
        {"the last --output counts", words({"--output", "out", "--output", "beside", "songs"}),
         OutputPlace::BesideSongs, "out", {}, false, "songs"},
        {"sources in the order given", words({"--source", "keyword", "--source", "auto", "songs"}),
         OutputPlace::BesideSongs, {}, {{"source", "keyword"}, {"source", "auto"}}, false, "songs"},
        {"LRCLIB and both sites",
         words({"--source=lrclib", "--lrclib", "http://127.0.0.1:3000", "--keyword-site=kw.example.com",
                "--form-site", "fm.example.com:81", "songs"}),
         OutputPlace::BesideSongs,
         {},
         {{"source", "lrclib"},
          {"lrclib", "http://127.0.0.1:3000"},
          {"keyword_site", "kw.example.com"},
          {"form_site", "fm.example.com:81"}},
         false,
         "songs"},
        {"songs at once, as a word and after =", words({"--jobs", "16", "songs", "--jobs=1"}),
         OutputPlace::BesideSongs, {}, {{"jobs", "16"}, {"jobs", "1"}}, false, "songs"},
        {"formats and subfolders", words({"--formats", "FLAC,mp3", "--subfolders", "songs"}),
         OutputPlace::BesideSongs, {}, {{"formats", "FLAC,mp3"}, {"subfolders", "yes"}}, false, "songs"},
        {"songs with a lyric left alone", words({"songs", "--skip-existing"}), OutputPlace::BesideSongs, {},
         {{"skip_existing", "yes"}}, false, "songs"},
        {"-- lets a folder begin with a dash", words({"--", "-songs"}), OutputPlace::BesideSongs, {}, {}, false,
         "-songs"},
        {"a lone dash is a folder", words({"-"}), OutputPlace::BesideSongs, {}, {}, false, "-"},
        {"GBK folder name", words({"歌曲"}), OutputPlace::BesideSongs, {}, {}, false, "歌曲"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own parse of its words; nothing is shared between cases.
        const ParsedArguments parsed = parse_arguments(c.arguments);
        // ASSERT, not EXPECT: with any other request the options are not worth comparing, and the
        // parser's error text is printed to show why.
        ASSERT_EQ(parsed.request, Request::Run) << parsed.error.str();
        EXPECT_EQ(parsed.options.output_place, c.place);
        EXPECT_EQ(parsed.options.custom_output_folder, c.custom);
        // Vector equality, so both the order of the changes and any duplicates must match exactly.
        EXPECT_EQ(parsed.options.settings, c.settings);
        EXPECT_EQ(parsed.options.open_file_manager, c.open);
        EXPECT_EQ(parsed.options.folder, c.folder);
    }
}

TEST(ParseArgumentsTest, HelpAndVersionWinOverEverythingElse)
{
    // --bogus alone would be BadUsage, yet --help after it still gives Help, so the parser must
    // not stop at the first bad word.
    EXPECT_EQ(parse_arguments(words({"--bogus", "--help"})).request, Request::Help);
    EXPECT_EQ(parse_arguments(words({"-h"})).request, Request::Help);
    // Two folders would also be BadUsage on their own, but --version still wins.
    EXPECT_EQ(parse_arguments(words({"a", "b", "--version"})).request, Request::Version);
    // After "--" they are folder names.
    EXPECT_EQ(parse_arguments(words({"--", "--help"})).options.folder, Text("--help"));
}

TEST(ParseArgumentsTest, BadUsageSaysWhatIsWrong)
{
    // Only the request and the exact error text are checked; on bad usage the options are not
    // looked at.
    struct Case {
        const char* name;
        std::vector<Text> arguments;
        const char* error;
    };
    // A flag given "=value" is reported as an unknown option with the value included, not as a bad
    // value. An empty value after = counts the same as a value missing at the end.
    const Case cases[] = {
        {"nothing", {}, "no FOLDER given"},
        {"options only", words({"--open"}), "no FOLDER given"},
        {"unknown option", words({"--fast", "songs"}), "unknown option --fast"},
        {"a value for a flag", words({"--open=yes", "songs"}), "unknown option --open=yes"},
        // Bad values of the settings are tried, by option and by file alike, in
        // settings_by_option_and_file_test.cpp.
        {"a bad value after =", words({"--source=1", "songs"}),
         "--source takes auto, embedded, keyword, form or lrclib, not 1"},
        {"a count missing at the end", words({"songs", "--jobs"}), "option --jobs needs a value"},
        {"an empty setting after =", words({"--lrclib=", "songs"}), "option --lrclib needs a value"},
        {"a value for the subfolders flag", words({"--subfolders=no", "songs"}), "unknown option --subfolders=no"},
        {"the settings file's spelling is no option", words({"--keyword_site", "kw.example.com", "songs"}),
         "unknown option --keyword_site"},
        {"value missing at the end", words({"songs", "--source"}), "option --source needs a value"},
        {"empty value", words({"--output=", "songs"}), "option --output needs a value"},
        {"two folders", words({"a", "b"}), "more than one FOLDER: b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedArguments parsed = parse_arguments(c.arguments);
        // Each case must fail as BadUsage and give exactly the listed words, for example "more
        // than one FOLDER: b" names the second folder.
        EXPECT_EQ(parsed.request, Request::BadUsage);
        EXPECT_EQ(parsed.error, Text(c.error));
    }
}

// Merges the changes parsed from the command line over a settings file that sets five keys.
TEST(LoadProgramSettings, OptionsWinOverTheSettingsFile)
{
    const TempFolder config;
    const Text file = config.write("kevra.conf",
                                   "source = form\nlrclib = https://lrclib.example.org\n"
                                   "keyword_site = kw.example.com\nform_site = fm.example.com\njobs = 2\n");
    // jobs defaults to 2, the file's value, so only the case that passes --jobs states it.
    struct Case {
        const char* name;
        std::vector<Text> arguments;
        std::string source;
        const char* lrclib_url;
        LyricSites sites;
        int32_t jobs = 2;
    };
    const Case cases[] = {
        {"no options: the file's", words({"songs"}), "form", "https://lrclib.example.org",
         {"kw.example.com", "fm.example.com"}},
        {"each option over its key only", words({"--source", "lrclib", "--form-site", "198.18.0.3", "songs"}),
         "lrclib", "https://lrclib.example.org", {"kw.example.com", "198.18.0.3"}},
        {"the last of one option wins", words({"--lrclib", "http://a.example", "--lrclib=http://b.example/", "songs"}),
         "form", "http://b.example", {"kw.example.com", "fm.example.com"}},
        {"songs at once", words({"--jobs", "1", "songs"}), "form", "https://lrclib.example.org",
         {"kw.example.com", "fm.example.com"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedArguments parsed = parse_arguments(c.arguments);
        ASSERT_EQ(parsed.request, Request::Run) << parsed.error.str();
        // A fresh ProgramState for each case, so no case's settings reach the next one.
        ProgramState state;
        // The merged settings are read from state.settings; only the error is taken from the
        // returned value.
        const ProgramSettings loaded = load_program_settings(state, file, parsed.options.settings);
        EXPECT_EQ(loaded.error, Text());
        EXPECT_EQ(state.settings.source, c.source);
        EXPECT_EQ(state.settings.lrclib_url, Text(c.lrclib_url));
        EXPECT_EQ(state.settings.sites.keyword_site, c.sites.keyword_site);
        EXPECT_EQ(state.settings.sites.form_site, c.sites.form_site);
        EXPECT_EQ(state.settings.jobs, c.jobs);
    }
}

// The usage line keeps its look: every option in brackets, the lines after the first
// under the first option, none past 80 columns.
TEST(UsageText, ListsEveryOptionWrappedUnderTheFirst)
{
    // Every line ends in CR LF, including the last.
    EXPECT_EQ(usage_text(),
              Text("usage: kevra-cli [--output beside|lrc|DIR]\r\n"
                   "                 [--source auto|embedded|keyword|form|lrclib] [--lrclib URL]\r\n"
                   "                 [--keyword-site HOST[:PORT]] [--form-site HOST[:PORT]]\r\n"
                   "                 [--jobs N] [--formats LIST] [--subfolders] [--skip-existing]\r\n"
                   "                 [--open] FOLDER\r\n"));
}

// The help's paragraph on the settings file names every key, the flags' apart.
TEST(HelpText, NamesTheSettingsFilesKeys)
{
    // Works on a copy, so the CR LF pairs can be flattened without touching help_text.
    std::string help = help_text().str();
    // Each search starts again from the beginning. This ends because every pair that is found is
    // replaced by one space. The sentence is then found however the help wraps it.
    for (std::size_t line_end = help.find("\r\n"); line_end != std::string::npos; line_end = help.find("\r\n")) {
        help.replace(line_end, 2, " ");
    }
    // On failure the whole flattened help is printed.
    EXPECT_NE(help.find("Lines of \"key = value\" with the keys source, lrclib, keyword_site, form_site, jobs and "
                        "formats (values as for the options above), subfolders and skip_existing (yes or no);"),
              std::string::npos)
        << help;
}

}  // namespace
}  // namespace kevra::ui::console
