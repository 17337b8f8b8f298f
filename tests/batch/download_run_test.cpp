/*
 * Tests run_folder, the download step that lists a folder's songs, reads each song's tag or name
 * into a "title/artist" key, asks the view's lyric source for it, and writes .lrc files. The
 * RecordingView from recording_view.h drives each outcome through its lyric_for, site_fails_for
 * and instrumental tables, and records every key asked in asked. download_calls cuts the call list
 * from the download line onward. A run ends with "clear songs", the done and summary lines,
 * opening the folder and a reset of the progress bar. Going by these cases, the five RunCounts
 * fields count written lyrics, songs left with nothing, failed lookups, kept files and write
 * errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "core/os_text.h"
#include "recording_view.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace kevra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace testing;

// The calls of a run over the given songs from the download line to the end, after
// the scan's own calls.
std::vector<std::string> download_calls(const std::vector<std::string>& calls)
{
    // std::find gives end when the download line is missing, and then the result is empty.
    const auto from = std::find(calls.begin(), calls.end(), "log " + kDownloadLine);
    return {from, calls.end()};
}

TEST(DownloadRun, WritesEachSongsLyricAndLogsTheRun)
{
    TempFolder songs;
    // c.b.mp3 yields c.b.lrc, so only the last extension is replaced.
    songs.write("a.mp3", tagged_song("Hey Jude", "The Beatles"));
    songs.write("b.mp3", tagged_song("\xb8\xe8\xb4\xca", "\xd6\xdc"));
    songs.write("c.b.mp3", tagged_song("Nothing", "Nobody"));
    ProgramState state;
    RecordingView view(songs.path());
    // Keys are title, a slash, then artist, given as the tag's GBK bytes.
    view.lyric_for = {{"Hey Jude/The Beatles", "[00:01]Hey Jude\r\n"}, {"\xb8\xe8\xb4\xca/\xd6\xdc", "\xb8\xe8\n"}};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // a and b were written. c found nothing, yet an empty c.b.lrc is still created. Each song is
    // followed by a position step, and only found lyrics log their source.
    EXPECT_EQ(counts, (RunCounts{2, 1, 0, 0, 0}));
    EXPECT_EQ(read_whole_file(songs.child("a.lrc")).bytes, "[00:01]Hey Jude\r\n");
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "\xb8\xe8\n");
    const FileContent nothing = read_whole_file(songs.child("c.b.lrc"));
    EXPECT_TRUE(nothing.exists);
    EXPECT_EQ(nothing.bytes, "");
    EXPECT_THAT(view.asked, ::testing::UnorderedElementsAre("Hey Jude/The Beatles", "\xb8\xe8\xb4\xca/\xd6\xdc",
                                                            "Nothing/Nobody"));
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + source_line(), "position 1", "log " + source_line(),
                            "position 2", "position 3", "clear songs", "log " + kDoneLine,
                            "log " + summary_line(2, 1, 0, 0, 0),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    EXPECT_FALSE(state.run_active);
}

TEST(DownloadRun, AWriteErrorLineHasNoLineBreak)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("A", ""));
    songs.write("b.mp3", tagged_song("B", ""));
    // A folder in the lyric file's place makes its write fail, whoever runs the test.
    songs.make_folder("a.lrc");
    ProgramState state;
    RecordingView view(songs.path());
    // An empty artist still leaves the slash in the key.
    view.lyric_for = {{"A/", "la"}, {"B/", "lb"}};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    EXPECT_EQ(counts, (RunCounts{1, 0, 0, 0, 1}));
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + source_line(), "log 0" + kWriteErrorLine, "position 1",
                            "log " + source_line(), "position 2", "clear songs", "log " + kDoneLine,
                            "log " + summary_line(1, 0, 0, 0, 1),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "lb");
}

TEST(DownloadRun, KeepsALyricWhenNothingIsFound)
{
    TempFolder songs;
    songs.write("kept.mp3", tagged_song("Kept", ""));
    songs.write("kept.lrc", "[00:01]mine");
    songs.write("empty.mp3", tagged_song("Empty", ""));
    songs.write("empty.lrc", "");
    songs.write("new.mp3", tagged_song("New", ""));
    songs.write("new.lrc", "[00:01]old");
    ProgramState state;
    RecordingView view(songs.path());
    view.lyric_for = {{"New/", "[00:01]new"}};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // An existing non-empty lyric is kept (fourth field) and an existing empty one stays empty
    // (second field). A found lyric replaces the old one.
    EXPECT_EQ(counts, (RunCounts{1, 1, 0, 1, 0}));
    EXPECT_EQ(read_whole_file(songs.child("kept.lrc")).bytes, "[00:01]mine");
    EXPECT_EQ(read_whole_file(songs.child("empty.lrc")).bytes, "");
    EXPECT_EQ(read_whole_file(songs.child("new.lrc")).bytes, "[00:01]new");
}

TEST(DownloadRun, AFailedLookupIsLoggedAndCountedApart)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("Failed", ""));
    songs.write("b.mp3", tagged_song("FailedKept", ""));
    songs.write("b.lrc", "[00:01]mine");
    songs.write("c.mp3", tagged_song("Found", ""));
    ProgramState state;
    RecordingView view(songs.path());
    view.lyric_for = {{"Found/", "[00:01]found"}};
    view.site_fails_for = {"Failed/", "FailedKept/"};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // A failed lookup logs its own line instead of a source line. a.lrc is made empty (third
    // field), while b's own lyric is kept (fourth field).
    EXPECT_EQ(counts, (RunCounts{1, 0, 1, 1, 0}));
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + lookup_failure_line("a"), "position 1",
                            "log " + lookup_failure_line("b"), "position 2", "log " + source_line(), "position 3",
                            "clear songs",
                            "log " + kDoneLine, "log " + summary_line(1, 0, 1, 1, 0),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    const FileContent failed = read_whole_file(songs.child("a.lrc"));
    EXPECT_TRUE(failed.exists);
    EXPECT_EQ(failed.bytes, "");
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "[00:01]mine");
}

TEST(DownloadRun, NamesTheSourceOfEachLyricAndTellsOfInstrumentalSongs)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("Found", ""));
    songs.write("b.mp3", tagged_song("Tune", ""));
    songs.write("b.lrc", "[00:01]mine");
    songs.write("c.mp3", tagged_song("Missing", ""));
    ProgramState state;
    RecordingView view(songs.path());
    view.lyric_for = {{"Found/", "[00:01]found"}};
    view.instrumental = {"Tune/"};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // An instrumental song has no lyric: it keeps what its file held, like any song
    // whose lookup found nothing.
    EXPECT_EQ(counts, (RunCounts{1, 1, 0, 1, 0}));
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + source_line(), "position 1",
                            "log " + instrumental_line("b"), "position 2", "position 3", "clear songs",
                            "log " + kDoneLine, "log " + summary_line(1, 1, 0, 1, 0),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "[00:01]mine");
}

TEST(DownloadRun, ASongWithoutATagIsLookedUpByItsName)
{
    TempFolder songs;
    // Listed in name order: the tagged song comes first, so its tag could be left over.
    songs.write("1.mp3", tagged_song("Tagged", "Singer"));
    // This file has no tag, so its name is split at " - ": the part before becomes the artist and
    // the part after becomes the title, and a tag error is logged.
    songs.write("2 The Band - Their Song.mp3", "no tag");
    ProgramState state;
    RecordingView view(songs.path());

    run_folder(view, state, songs.path(), view.lyrics());

    EXPECT_THAT(view.asked, ::testing::UnorderedElementsAre("Tagged/Singer", "Their Song/2 The Band"));
    EXPECT_THAT(view.calls, ::testing::Contains("log " + tag_error_line("2 The Band - Their Song")));
}

TEST(DownloadRun, NoSongsStillEndsTheRun)
{
    TempFolder songs;
    ProgramState state;
    RecordingView view(songs.path());

    // With no songs there are no position steps, but the ending calls still come, with all counts
    // zero.
    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    EXPECT_EQ(counts, RunCounts{});
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "clear songs", "log " + kDoneLine,
                            "log " + summary_line(0, 0, 0, 0, 0), "open " + with_separator(songs.path()).str(),
                            "position 0"));
}

TEST(DownloadRun, WritesToTheChosenOutputPlace)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("A", ""));
    TempFolder custom;
    struct Case {
        const char* name;
        OutputPlace place;
        Text custom_folder;
        Text lyric_file;
    };
    // The lrc subfolder and the custom folder's two missing levels are both created by the run.
    const Case cases[] = {
        {"beside the songs", OutputPlace::BesideSongs, "", songs.child("a.lrc")},
        {"the lrc folder, made for the run", OutputPlace::LrcSubfolder, "", join(songs.child("lrc"), "a.lrc")},
        {"a custom folder whose missing levels are made", OutputPlace::Custom, custom.child(join("x", "y")),
         join(custom.child(join("x", "y")), "a.lrc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        state.output_place = c.place;
        state.custom_output_folder = c.custom_folder;
        RecordingView view(songs.path());
        view.lyric_for = {{"A/", "la"}};

        run_folder(view, state, songs.path(), view.lyrics());

        EXPECT_EQ(read_whole_file(c.lyric_file).bytes, "la");
    }
}

TEST(DownloadRun, AnEmptyOutputFolderWritesToTheWorkingFolder)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("A", ""));
    TempFolder working;
    const std::filesystem::path previous = std::filesystem::current_path();
    // A Custom place with an empty folder writes relative to the current directory. The directory
    // is restored right after the run, so the checks and later tests use the old one.
    std::filesystem::current_path(text_to_path(working.path()));
    ProgramState state;
    state.output_place = OutputPlace::Custom;
    RecordingView view(songs.path());
    view.lyric_for = {{"A/", "la"}};

    run_folder(view, state, songs.path(), view.lyrics());
    std::filesystem::current_path(previous);

    EXPECT_EQ(read_whole_file(working.child("a.lrc")).bytes, "la");
}

}  // namespace
}  // namespace kevra
