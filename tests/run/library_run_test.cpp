// Runs over a library of several formats in nested folders.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/os_text.h"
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
    // Puts the decimal count between two fixed GBK byte runs. The line ends in CRLF, like every
    // expected log line in these tests.
    return "\xb9\xb2\xc9\xa8\xc3\xe8\xb5\xbd\xa3\xba" + std::to_string(count) + "\xb8\xf6\xb8\xe8\xc7\xfa\xce\xc4\xbc\xfe\xa1\xa3\r\n";
}
// Compared whole, including its CRLF, with single recorded log calls, so any change to the run's
// bytes for this hint must be copied here.
const std::string kOtherSongsHint =
    "\xcc\xe1\xca\xbe\xa3\xba\xd7\xd3\xce\xc4\xbc\xfe\xbc\xd0\xd6\xd0\xbb\xf2\xc6\xe4\xcb\xfb\xb8\xf1\xca\xbd\xb5\xc4"
    "\xce\xc4\xbc\xfe\xc0\xef\xbb\xb9\xd3\xd0\xb8\xe8\xc7\xfa\xa3\xac\xbf\xc9\xd4\xda\xc9\xe8\xd6\xc3\xd6\xd0\xd1\xa1"
    "\xd4\xf1\xa1\xb0\xb0\xfc\xba\xac\xd7\xd3\xce\xc4\xbc\xfe\xbc\xd0\xa1\xb1\xbb\xf2\xb8\xfc\xb6\xe0\xb8\xf1\xca\xbd"
    "\xa1\xa3\r\n";

// Two albums that each hold a song named "Song", and a song of the library itself.
struct Library {
    // Owns the temporary library. Each test case builds a fresh Library, so files written by one
    // run never reach the next.
    TempFolder folder;
    // Three empty files: one at the top, and two in different subfolders that share the base name
    // Song. An output path that dropped the subfolder would make both albums write one Song.lrc,
    // so the album checks below would fail.
    Library()
    {
        folder.write("Top.mp3", "");
        folder.write(join("Album A", "Song.flac"), "");
        folder.write(join("Album B", "Song.mp3"), "");
    }
};

// Joins, in call order, the text of every recorded call that starts with "log ", dropping that
// four-character prefix, so a line can be found anywhere in the whole log. Any other call is
// skipped.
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
    // Each case pairs an output place and a custom folder with a function that computes, from the
    // library and the spare folder, the folder where that place must put the lyrics.
    struct Case {
        const char* name;
        OutputPlace place;
        Text custom;
        Text (*output)(const Library&, const TempFolder&);
    };
    // The custom case points at made/here inside elsewhere, a folder outside the library that does
    // not exist yet, so the run has to create it, and its lyrics cannot land below the songs by
    // accident.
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
        // Every format and subfolders are both needed: otherwise Song.flac in Album A, or both
        // album songs, would be left out of the scan.
        state.settings.formats = every_format();
        state.settings.subfolders = true;
        RecordingView view(library.folder.path());
        // Both album songs get the same answer, so the checks below tell the albums apart only by
        // the folder each lyric lands in.
        view.lyric_for["Song/"] = "[00:01.00]song";
        view.lyric_for["Top/"] = "[00:01.00]top";

        const RunCounts counts = run_folder(view, state, library.folder.path(), view.lyrics());

        // Three lyrics are written: Top plus one Song in each album.
        EXPECT_EQ(counts.written, 3);
        const Text output = c.output(library, elsewhere);
        EXPECT_EQ(read_whole_file(join(output, "Top.lrc")).bytes, "[00:01.00]top");
        EXPECT_EQ(read_whole_file(join(join(output, "Album A"), "Song.lrc")).bytes, "[00:01.00]song");
        EXPECT_EQ(read_whole_file(join(join(output, "Album B"), "Song.lrc")).bytes, "[00:01.00]song");
        // With every format chosen, the count line comes from song_count_line rather than the
        // MP3-only count_line; CountsMp3FilesWhenTheScanTakesMp3Alone makes the same choice.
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
    // The hint rows leave a song outside the chosen formats or outside the top folder. The other
    // rows hold no song at all, or ask for every format in every folder, or found a song; in that
    // last row b.flac is left out and still gives no hint.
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

        // The hint must be one log call of exactly these bytes, not just a substring of the joined
        // log.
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

        // The expected line is chosen from the parsed set itself, so the list needs no expected
        // column. A set equal to kMp3Only expects the helper's count_line; any other set expects
        // song_count_line.
        const std::string expected = state.settings.formats == kMp3Only ? testing::count_line(1) : song_count_line(1);
        EXPECT_THAT(view.calls, Contains("log " + expected));
    }
}

// "歌曲“Song”已有歌词，跳过。" in GBK.
const std::string kSkipLine =
    "\xb8\xe8\xc7\xfa\xa1\xb0Song\xa1\xb1\xd2\xd1\xd3\xd0\xb8\xe8\xb4\xca\xa3\xac\xcc\xf8\xb9\xfd\xa1\xa3\r\n";

TEST(LibraryRun, LeavesAloneTheSongsThatHaveALyricWhenAsked)
{
    // What stands at Song.lrc before the run: a lyric, an empty file, a folder, or a lyric made
    // read-only.
    enum class Before { Lyric, Empty, Folder, ReadOnlyLyric };
    struct Case {
        const char* name;
        bool skip_existing;
        Before before;
        bool looked_up;
        std::string after;  // the lyric file's bytes after the run; a folder stays a folder
        RunCounts counts;
    };
    // Skipping depends on a non-empty lyric file. An empty file or a folder is looked up anyway,
    // and the folder then counts as a write failure. The read-only row shows that a skip ends as
    // kept, not as a failed write.
    const Case cases[] = {
        {"a lyric, skipping", true, Before::Lyric, false, "[00:00.00]old", {.kept = 1}},
        {"a read-only lyric, skipping", true, Before::ReadOnlyLyric, false, "[00:00.00]old", {.kept = 1}},
        {"a lyric, not skipping: replaced", false, Before::Lyric, true, "[00:01.00]new", {.written = 1}},
        {"an empty lyric file is looked up", true, Before::Empty, true, "[00:01.00]new", {.written = 1}},
        {"a folder in the lyric file's place is looked up and cannot be written", true, Before::Folder, true, "",
         {.write_failures = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder library;
        library.write("Song.mp3", "");
        const Text lyric = library.child("Song.lrc");
        switch (c.before) {
        case Before::Lyric:
        case Before::ReadOnlyLyric:
            library.write("Song.lrc", "[00:00.00]old");
            break;
        case Before::Empty:
            library.write("Song.lrc", "");
            break;
        case Before::Folder:
            library.make_folder("Song.lrc");
            break;
        }
        // Permissions are narrowed only after the lyric is written, because writing it needs write
        // access.
        if (c.before == Before::ReadOnlyLyric) {
            std::filesystem::permissions(text_to_path(lyric), std::filesystem::perms::owner_read);
        }
        ProgramState state;
        state.settings.skip_existing = c.skip_existing;
        RecordingView view(library.path());
        view.lyric_for["Song/"] = "[00:01.00]new";

        const RunCounts counts = run_folder(view, state, library.path(), view.lyrics());

        EXPECT_EQ(counts, c.counts);
        // A non-empty asked list is the only sign used here that the source was queried for the
        // song.
        EXPECT_EQ(!view.asked.empty(), c.looked_up);
        if (c.before == Before::Folder) {
            EXPECT_TRUE(testing::is_folder(lyric));
        } else {
            EXPECT_EQ(read_whole_file(lyric).bytes, c.after);
        }
        // The skip line must be logged exactly when no lookup happened.
        if (c.looked_up) {
            EXPECT_THAT(view.calls, Not(Contains("log " + kSkipLine)));
        } else {
            EXPECT_THAT(view.calls, Contains("log " + kSkipLine));
        }
        // Gives the owner full rights back on the lyric path after every case, so the read-only
        // file is not left behind when the temporary folder is removed.
        std::filesystem::permissions(text_to_path(lyric), std::filesystem::perms::owner_all);
    }
}

}  // namespace
}  // namespace kevra
