// Runs over a library of several formats in nested folders.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run/batch_run.h"
#include "support/recording_view.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace kevra {
namespace {

using ::testing::Contains;
using ::testing::Not;
using testing::join;
using testing::read_whole_file;
using testing::RecordingView;
using testing::TempFolder;

// "共扫描到：N个歌曲文件。" and the hint at songs the scan did not take, in GBK.
std::string song_count_line(int count)
{
    return "\xb9\xb2\xc9\xa8\xc3\xe8\xb5\xbd\xa3\xba" + std::to_string(count) + "\xb8\xf6\xb8\xe8\xc7\xfa\xce\xc4\xbc\xfe\xa1\xa3\r\n";
}
const std::string kOtherSongsHint =
    "\xcc\xe1\xca\xbe\xa3\xba\xd7\xd3\xce\xc4\xbc\xfe\xbc\xd0\xd6\xd0\xbb\xf2\xc6\xe4\xcb\xfb\xb8\xf1\xca\xbd\xb5\xc4"
    "\xce\xc4\xbc\xfe\xc0\xef\xbb\xb9\xd3\xd0\xb8\xe8\xc7\xfa\xa3\xac\xbf\xc9\xd4\xda\xc9\xe8\xd6\xc3\xd6\xd0\xd1\xa1"
    "\xd4\xf1\xa1\xb0\xb0\xfc\xba\xac\xd7\xd3\xce\xc4\xbc\xfe\xbc\xd0\xa1\xb1\xbb\xf2\xb8\xfc\xb6\xe0\xb8\xf1\xca\xbd"
    "\xa1\xa3\r\n";

// Two albums that each hold a song named "Song", and a song of the library itself.
struct Library {
    TempFolder folder;
    Library()
    {
        folder.write("Top.mp3", "");
        folder.write(join("Album A", "Song.flac"), "");
        folder.write(join("Album B", "Song.mp3"), "");
    }
};

std::string log_of(const RecordingView& view)
{
    std::string log;
    for (const std::string& call : view.calls) {
        if (call.starts_with("log ")) {
            log += call.substr(4);
        }
    }
    return log;
}

TEST(LibraryRun, KeepsEachSongsFolderBelowTheOutputFolder)
{
    TempFolder elsewhere;
    struct Case {
        const char* name;
        OutputPlace place;
        Text custom;
        Text (*output)(const Library&, const TempFolder&);
    };
    const Case cases[] = {
        {"beside each song", OutputPlace::BesideSongs, {},
         [](const Library& library, const TempFolder&) { return library.folder.path(); }},
        {"in the library's lrc folder", OutputPlace::LrcSubfolder, {},
         [](const Library& library, const TempFolder&) { return library.folder.child("lrc"); }},
        {"in a folder made for the run", OutputPlace::Custom, elsewhere.child(join("made", "here")),
         [](const Library&, const TempFolder& other) { return other.child(join("made", "here")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        ProgramState state;
        state.output_place = c.place;
        state.custom_output_folder = c.custom;
        state.settings.formats = every_format();
        state.settings.subfolders = true;
        RecordingView view(library.folder.path());
        view.lyric_for["Song/"] = "[00:01.00]song";
        view.lyric_for["Top/"] = "[00:01.00]top";

        const RunCounts counts = run_folder(view, state, library.folder.path(), view.lyrics());

        EXPECT_EQ(counts.written, 3);
        const Text output = c.output(library, elsewhere);
        EXPECT_EQ(read_whole_file(join(output, "Top.lrc")).bytes, "[00:01.00]top");
        EXPECT_EQ(read_whole_file(join(join(output, "Album A"), "Song.lrc")).bytes, "[00:01.00]song");
        EXPECT_EQ(read_whole_file(join(join(output, "Album B"), "Song.lrc")).bytes, "[00:01.00]song");
        EXPECT_THAT(log_of(view), ::testing::HasSubstr(song_count_line(3)));
    }
}

TEST(LibraryRun, HintsAtSongsTheScanDidNotTake)
{
    struct Case {
        const char* name;
        FormatSet formats;
        bool subfolders;
        std::vector<Text> files;
        bool hint;
    };
    const Case cases[] = {
        {"songs of another format", kMp3Only, false, {"a.flac"}, true},
        {"MP3 songs in a subfolder", kMp3Only, false, {join("Album", "a.mp3")}, true},
        {"songs of another format in a subfolder, every format asked", every_format(), false,
         {join("Album", "a.m4a")}, true},
        {"no song anywhere", kMp3Only, false, {"cover.jpg"}, false},
        {"every format in every folder asked: nothing more to find", every_format(), true, {"cover.jpg"}, false},
        {"songs were found", kMp3Only, false, {"a.mp3", "b.flac"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder library;
        for (const Text& file : c.files) {
            library.write(file, "");
        }
        ProgramState state;
        state.settings.formats = c.formats;
        state.settings.subfolders = c.subfolders;
        RecordingView view(library.path());

        run_folder(view, state, library.path(), view.lyrics());

        if (c.hint) {
            EXPECT_THAT(view.calls, Contains("log " + kOtherSongsHint));
        } else {
            EXPECT_THAT(view.calls, Not(Contains("log " + kOtherSongsHint)));
        }
    }
}

TEST(LibraryRun, CountsMp3FilesWhenTheScanTakesMp3Alone)
{
    TempFolder library;
    library.write("a.mp3", "");
    for (const char* list : {"mp3", "MP3", "all"}) {
        SCOPED_TRACE(list);
        ProgramState state;
        state.settings.formats = parse_format_list(list).formats;
        RecordingView view(library.path());

        run_folder(view, state, library.path(), view.lyrics());

        const std::string expected = state.settings.formats == kMp3Only ? testing::count_line(1) : song_count_line(1);
        EXPECT_THAT(view.calls, Contains("log " + expected));
    }
}

}  // namespace
}  // namespace kevra
