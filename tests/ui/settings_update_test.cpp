// One setting changed in place in the settings file: every other line keeps its bytes.

#include "ui/settings_update.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/os_text.h"
#include "core/path.h"
#include "support/temp_folder.h"
#include "ui/settings_file.h"

namespace kevra::ui {
namespace {

using testing::read_whole_file;
using testing::TempFolder;

// Where the settings file is to be written.
enum class Place {
    File,                 // kevra.conf in the test's folder, as before says
    MissingFolders,       // two levels below the test's folder, neither made yet
    FileInFolderPlace,    // below a file that holds its folder's name
    ReadOnlyFile,         // a file without write permission
    FolderInFilePlace,    // a folder that holds the file's name
};

TEST(UpdateSettingLine, ChangesOnlyTheKeysLine)
{
    // This is the line end used when the file has none to copy: an empty file, no file yet, or a
    // single line without an end.
    const std::string end = kSettingsLineEnd;
    // "/m/音乐" as the program holds it (GBK), then as the file holds it (UTF-8).
    const Text value = "/m/\xD2\xF4\xC0\xD6";
    const std::string utf8 = "/m/\xE9\x9F\xB3\xE4\xB9\x90";
    struct Case {
        const char* name;
        Place place;
        std::optional<std::string> before;  // nothing: no file
        Text value;
        bool updated;
        std::string after;  // when updated; otherwise the file keeps before
    };
    // "updated" is true even when the value stays the same. Every false case expects the file to
    // stay exactly as before, or still missing, and rejects both a value holding a line break and
    // an empty value. Among duplicate keys only the last line changes, because that is the one
    // that counts.
    const Case cases[] = {
        {"the key's value is replaced; comments, blank lines and unknown keys stay", Place::File,
         "# Kevra\n\nsource = lrclib\nlast_scan_folder = /old\ncolour = red\n", value, true,
         "# Kevra\n\nsource = lrclib\nlast_scan_folder = " + utf8 + "\ncolour = red\n"},
        {"the blanks before the value stay, those after it go", Place::File, "  last_scan_folder=\t/old  \n", value,
         true, "  last_scan_folder=\t" + utf8 + "\n"},
        {"a key without a value gets one", Place::File, "last_scan_folder =\n", value, true,
         "last_scan_folder =" + utf8 + "\n"},
        {"a missing key is added at the end", Place::File, "source = auto\n", value, true,
         "source = auto\nlast_scan_folder = " + utf8 + "\n"},
        {"a commented-out key stays as it is", Place::File, "# last_scan_folder = /old\n", value, true,
         "# last_scan_folder = /old\nlast_scan_folder = " + utf8 + "\n"},
        {"a key that only begins the same is another key", Place::File, "last_scan_folders = /x\n", value, true,
         "last_scan_folders = /x\nlast_scan_folder = " + utf8 + "\n"},
        {"of two lines, the last one, which counts, changes", Place::File,
         "last_scan_folder = /a\nlast_scan_folder = /b\n", value, true,
         "last_scan_folder = /a\nlast_scan_folder = " + utf8 + "\n"},
        {"a CR LF file keeps CR LF", Place::File, "# k\r\nlast_scan_folder = /old\r\nsource = auto\r\n", value,
         true, "# k\r\nlast_scan_folder = " + utf8 + "\r\nsource = auto\r\n"},
        {"an added line ends as the file's lines do", Place::File, "# k\r\nsource = auto", value, true,
         "# k\r\nsource = auto\r\nlast_scan_folder = " + utf8 + "\r\n"},
        {"a last line without its end gets one before the added line", Place::File, "source = auto", value, true,
         "source = auto" + end + "last_scan_folder = " + utf8 + end},
        {"the byte order mark stays", Place::File, "\xEF\xBB\xBFlast_scan_folder = /old\n", value, true,
         "\xEF\xBB\xBFlast_scan_folder = " + utf8 + "\n"},
        {"the same value again", Place::File, "last_scan_folder = " + utf8 + "\n", value, true,
         "last_scan_folder = " + utf8 + "\n"},
        {"an empty file", Place::File, "", value, true, "last_scan_folder = " + utf8 + end},
        {"no file yet", Place::File, std::nullopt, value, true, "last_scan_folder = " + utf8 + end},
        {"no settings folder yet", Place::MissingFolders, std::nullopt, value, true,
         "last_scan_folder = " + utf8 + end},
        {"a settings folder that cannot be made", Place::FileInFolderPlace, std::nullopt, value, false, {}},
        {"a read-only file", Place::ReadOnlyFile, "source = auto\n", value, false, {}},
        {"a folder in the file's place", Place::FolderInFilePlace, std::nullopt, value, false, {}},
        {"a line break in the value would break the file", Place::File, "source = auto\n", "/a\nsource = x", false,
         {}},
        {"an empty value would break the file", Place::File, "last_scan_folder = /old\n", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so no file or folder made by one case can affect the
        // next.
        const TempFolder folder;
        Text path = folder.child("kevra.conf");
        switch (c.place) {
        case Place::File:
            break;
        case Place::MissingFolders:
            path = folder.child(concat_text("config", kPathSeparator, "kevra", kPathSeparator, "kevra.conf"));
            break;
        // An empty file named "config" takes the place of the settings folder, so the folder
        // cannot be created and the update must fail.
        case Place::FileInFolderPlace:
            path = folder.child(concat_text("config", kPathSeparator, "kevra.conf"));
            folder.write("config", "");
            break;
        case Place::ReadOnlyFile:
            // Before is written here, because the write further down happens only for Place::File.
            // The write bits for owner, group and others are then all removed.
            folder.write("kevra.conf", *c.before);
            std::filesystem::permissions(text_to_path(path),
                                         std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove);
            break;
        case Place::FolderInFilePlace:
            folder.make_folder("kevra.conf");
            break;
        }
        if (c.before && c.place == Place::File) {
            folder.write("kevra.conf", *c.before);
        }

        // Every case updates the same key, last_scan_folder.
        EXPECT_EQ(update_setting_line(path, "last_scan_folder", c.value), c.updated);

        // A folder at the path cannot be read as a file, so it is treated as the default
        // FileContent, which counts as no file.
        const testing::FileContent after = testing::is_folder(path) ? testing::FileContent{} : read_whole_file(path);
        if (c.updated) {
            EXPECT_EQ(after.bytes, c.after);
        } else {
            // A failed update must leave the file as it was, and must not create one where there
            // was none.
            EXPECT_EQ(after.exists ? std::optional<std::string>(after.bytes) : std::nullopt, c.before);
        }
        // For these two places the only top-level name is "config". Any temporary file left beside
        // kevra.conf at the top level would show up as an extra name here.
        const bool below_config = c.place == Place::MissingFolders || c.place == Place::FileInFolderPlace;
        EXPECT_EQ(folder.names(), std::vector<Text>{below_config ? "config" : "kevra.conf"})
            << "no temporary file is left";
    }
}

}  // namespace
}  // namespace kevra::ui
