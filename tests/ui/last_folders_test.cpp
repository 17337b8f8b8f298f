// Where each folder browser opens, and what the settings file keeps of the choices.

#include "ui/last_folders.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/os_text.h"
#include "core/path.h"
#include "support/temp_folder.h"
#include "ui/main_window_rules.h"
#include "ui/settings_file.h"

namespace kevra::ui {
namespace {

using testing::read_whole_file;
using testing::TempFolder;

// A kept folder that is missing falls back to its nearest existing parent, and only a relative
// name with no such parent gives no start.
TEST(LastFolders, StartAtTheNearestFolderThatStillExists)
{
    const TempFolder temp;
    const Text songs = temp.make_folder("songs");
    const Text chinese = temp.make_folder("周杰伦 歌曲");
    const Text file = temp.write("notes.txt", "");
    struct Case {
        const char* name;
        Text kept;  // empty: nothing kept
        Text start;
    };
    // A file in place of the folder gives the temp folder that holds it. A relative "gone" and
    // nothing kept both give an empty start.
    const Case cases[] = {
        {"the folder itself", songs, songs},
        {"a name in Chinese", chinese, chinese},
        {"a removed folder: its parent", concat_text(songs, kPathSeparator, "gone"), songs},
        {"two removed levels: the nearest parent that exists",
         concat_text(songs, kPathSeparator, "gone", kPathSeparator, "deeper"), songs},
        {"a file where the folder was: the file's folder", file, temp.path()},
        {"a relative name that leads nowhere", "gone", {}},
        {"nothing kept", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoldersByPurpose kept;
        // Only a non-empty kept folder is put in the map, so the last case has no entry at all
        // rather than an empty one.
        if (!c.kept.empty()) {
            kept[FolderPurpose::ScanFolder] = c.kept;
        }
        // The settings file path is left empty, since only start_folder is tried here.
        const LastFolders last_folders({}, kept);
        EXPECT_EQ(last_folders.start_folder(FolderPurpose::ScanFolder), c.start);
        EXPECT_EQ(last_folders.start_folder(FolderPurpose::ConvertSource), Text()) << "each purpose keeps its own";
    }
}

// One sequence of choices, as the windows make them: each row's browser opens where
// the rows before left it.
TEST(LastFolders, EachBrowserOpensAtTheLastChoiceForItsPurposeAndTheFileKeepsThem)
{
    // The rows below share this one LastFolders, so each row's start depends on the answers given
    // by the rows before it.
    const TempFolder temp;
    const Text songs = temp.make_folder("songs");
    const Text other_songs = temp.make_folder("other songs");
    const Text garbled = temp.make_folder("乱码");
    const Text output = temp.make_folder("gbk");
    // The file starts with a comment and a setting. The check at the end shows the kept folders
    // are appended after them, with the earlier lines unchanged.
    const Text settings_file = temp.write("kevra.conf", "# mine\nsource = lrclib\n");
    // Nothing is kept at first, so the first browser for each purpose gets an empty start.
    LastFolders last_folders(settings_file, {});
    struct Row {
        const char* name;
        FolderPurpose purpose;
        Text answer;  // empty: cancelled
        Text start;
        bool new_folder_button;
    };
    // An empty answer is a cancel and keeps the earlier folder. CustomOutput is never kept, so
    // only three purposes reach the file.
    const Row rows[] = {
        {"the first scan opens where the browser does", FolderPurpose::ScanFolder, songs, {}, false},
        {"the second opens at the first one's folder", FolderPurpose::ScanFolder, {}, songs, false},
        {"a cancel keeps it", FolderPurpose::ScanFolder, other_songs, songs, false},
        {"the next opens at the newest choice", FolderPurpose::ScanFolder, {}, other_songs, false},
        {"the converter's source has a place of its own", FolderPurpose::ConvertSource, garbled, {}, false},
        {"the converter's output offers a new folder", FolderPurpose::ConvertOutput, output, {}, true},
        {"and opens at its own folder next time", FolderPurpose::ConvertOutput, {}, output, true},
        {"the output path's folder is not kept", FolderPurpose::CustomOutput, songs, {}, true},
        {"so it opens where the browser does again", FolderPurpose::CustomOutput, {}, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<FolderRequest> requests;
        // The lambda records every request it gets and answers with the row's answer.
        const Text chosen = choose_folder_for(row.purpose, "t", [&](const FolderRequest& request) {
            requests.push_back(request);
            return row.answer;
        }, last_folders);
        EXPECT_EQ(chosen, row.answer);
        // Exactly one browser request for each choice.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].title, Text("t"));
        EXPECT_EQ(requests[0].start_folder, row.start);
        EXPECT_EQ(requests[0].new_folder_button, row.new_folder_button);
    }
    // last_scan_folder appears once, with other_songs: the later choice replaced songs instead of
    // adding a second line.
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              "# mine\nsource = lrclib\nlast_scan_folder = " + text_to_utf8(other_songs) +
                  "\nlast_convert_source = " + text_to_utf8(garbled) + "\nlast_convert_output = " +
                  text_to_utf8(output) + "\n");
    // The next start of the program reads them back.
    const SettingsRead read = read_settings_file(settings_file);
    EXPECT_EQ(read.error, Text());
    // Reading the file back gives a map with the three kept purposes and no CustomOutput entry.
    EXPECT_EQ(read.last_folders, (FoldersByPurpose{{FolderPurpose::ScanFolder, other_songs},
                                                   {FolderPurpose::ConvertSource, garbled},
                                                   {FolderPurpose::ConvertOutput, output}}));
}

// A settings file that cannot be written does not keep the run from going on, and the
// folder is still kept for the rest of the run.
TEST(LastFolders, AFileThatCannotBeWrittenChangesNothingElse)
{
    const TempFolder temp;
    const Text songs = temp.make_folder("songs");
    temp.write("config", "");
    // The path puts kevra.conf under "config", which is a file, so the settings file cannot be
    // made there.
    LastFolders last_folders(concat_text(temp.child("config"), kPathSeparator, "kevra.conf"), {});

    last_folders.remember(FolderPurpose::ScanFolder, songs);

    // The remembered folder still serves as the start for the rest of the run.
    EXPECT_EQ(last_folders.start_folder(FolderPurpose::ScanFolder), songs);
    // "config" keeps its empty content; the failed write left it as it was.
    EXPECT_EQ(read_whole_file(temp.child("config")).bytes, "");
}

}  // namespace
}  // namespace kevra::ui
