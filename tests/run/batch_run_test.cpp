/*
 * Tests batch_run, which asks the view for a folder, scans it for songs, looks up and writes their
 * lyrics, logs the outcome and opens the folder. Each test hands batch_run a RecordingView that
 * answers the folder prompt with a fixed path and records each call it receives as a text line.
 * The test then compares those lines with an expected list, mostly built by scanned_run.
 * ProgramState carries run_active, which every run here must leave false. One test injects window
 * input during the scan through set_event_hooks and resets the hooks afterwards.
 */
#include "run/batch_run.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "core/events.h"
#include "support/temp_folder.h"
#include "support/recording_view.h"

namespace kevra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::join;
using testing::separator;
using testing::TempFolder;
using testing::RecordingView;
using namespace testing;

// The system's texts as GBK bytes.
// The calls a run makes on a folder that was chosen and scanned, when every song is an
// empty file without a tag and no lyric is found for any of them.
std::vector<std::string> scanned_run(const Text& folder, const std::vector<Text>& songs)
{
    // The expected list opens with the folder prompt, the log line naming the folder and ending in
    // CRLF, and the scan line, followed by one song call per path in the order given, so passing
    // the run's own listing keeps the comparison free of file system order.
    std::vector<std::string> calls = {"choose " + kChooseTitle, "log " + kFolderLine + folder.str() + "\r\n",
                                      "log " + kScanLine};
    for (const Text& song : songs) {
        calls.push_back("song " + song.str());
    }
    calls.push_back("log " + count_line(static_cast<int>(songs.size())));
    calls.push_back("maximum " + std::to_string(songs.size()));
    calls.push_back("position 0");
    calls.push_back("log " + kDownloadLine);
    for (std::size_t n = 1; n <= songs.size(); ++n) {
        // The base name is the text after the last separator with its last extension cut, e.g. a
        // path ending in a.mp3 gives a. An empty file has no tag, so each song logs a tag error,
        // then a not-found line, then advances the progress to n, counting from 1.
        const std::string name = songs[n - 1].str().substr(songs[n - 1].str().rfind(separator().str()) + 1);
        const std::string base_name = name.substr(0, name.rfind('.'));
        calls.push_back("log " + tag_error_line(base_name));
        calls.push_back("log " + not_found_line(base_name));
        calls.push_back("position " + std::to_string(n));
    }
    // The run ends by clearing the list box, logging the done line and a summary with every song
    // in its second count, opening the folder with a trailing separator and resetting the progress
    // to 0.
    calls.push_back("clear songs");
    calls.push_back("log " + kDoneLine);
    calls.push_back("log " + summary_line(0, static_cast<int>(songs.size()), 0, 0, 0));
    calls.push_back("open " + testing::with_separator(folder).str());
    calls.push_back("position 0");
    return calls;
}

// Keeps the order in which the view received the song calls; substr(5) drops the five-character
// song prefix.
std::vector<Text> song_calls(const std::vector<std::string>& calls)
{
    std::vector<Text> songs;
    for (const std::string& call : calls) {
        if (call.starts_with("song ")) {
            songs.emplace_back(call.substr(5));
        }
    }
    return songs;
}

TEST(BatchRun, ScansTheChosenFolder)
{
    // Besides a.mp3 and B.MP3 the folder holds a folder named like a song, a text file and a song
    // one level down, none of which may be listed.
    TempFolder songs;
    songs.write("a.mp3", "");
    songs.write("B.MP3", "");
    songs.make_folder("c.mp3");
    songs.write("notes.txt", "");
    songs.write(join("deeper", "d.mp3"), "");
    TempFolder empty;
    empty.write("notes.txt", "");
    // Choosing the path with a trailing separator checks that song paths are formed without a
    // doubled separator.
    const Text with_separator = concat_text(songs.path(), separator());
    struct Case {
        const char* name;
        Text folder;
        std::vector<Text> songs;  // in the file system's order
    };
    const Case cases[] = {
        {"the folder's own songs, in any letter case", songs.path(),
         {join(songs.path(), "a.mp3"), join(songs.path(), "B.MP3")}},
        {"a folder chosen with its separator gets no second one", with_separator,
         {concat_text(with_separator, "a.mp3"), concat_text(with_separator, "B.MP3")}},
        {"no songs", empty.path(), {}},
        {"a folder that does not exist", empty.child("missing"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        RecordingView view(c.folder);

        batch_run(view, state, view.lyrics());

        // The listing's order is the file system's: take the run's own.
        std::vector<Text> listed = song_calls(view.calls);
        EXPECT_THAT(listed, ::testing::UnorderedElementsAreArray(c.songs));
        // The songs are handled in the list box's order: their tag error lines follow it.
        EXPECT_THAT(view.calls, ElementsAreArray(scanned_run(c.folder, listed)));
        EXPECT_FALSE(state.run_active);
    }
}

TEST(BatchRun, EmptyChoiceShowsTheMessageAndChangesNothingElse)
{
    ProgramState state;
    RecordingView view("");

    batch_run(view, state, view.lyrics());

    // An empty choice yields only the prompt and a message box; the chooser was asked once, for
    // the scan-folder purpose, and no lyric was looked up.
    EXPECT_THAT(view.calls, ElementsAre("choose " + kChooseTitle, "message " + kNoFolder + " / " + kHintTitle));
    EXPECT_THAT(view.purposes, ElementsAre(FolderPurpose::ScanFolder));
    EXPECT_TRUE(view.asked.empty());
    EXPECT_FALSE(state.run_active);
}

TEST(BatchRun, NextRunStartsWithAnEmptySongList)
{
    TempFolder songs;
    songs.write("a.mp3", "");
    ProgramState state;
    RecordingView view(songs.path());

    batch_run(view, state, view.lyrics());
    // Clearing the calls between runs leaves only the second run's, and its single song line shows
    // the first run's list was not carried over.
    view.calls.clear();
    batch_run(view, state, view.lyrics());

    EXPECT_THAT(view.calls, ElementsAreArray(scanned_run(songs.path(), {join(songs.path(), "a.mp3")})));
}

TEST(BatchRun, PressDuringARunIsIgnored)
{
    TempFolder songs;
    songs.write("a.mp3", "");
    ProgramState state;
    RecordingView view(songs.path());
    // The hook fires during the outer run's folder prompt and starts a nested run, clearing itself
    // first so it cannot fire again; since the calls must match one run, the nested run adds none,
    // not even a prompt.
    view.while_choosing = [&] {
        view.while_choosing = nullptr;
        batch_run(view, state, view.lyrics());
    };

    batch_run(view, state, view.lyrics());

    EXPECT_THAT(view.calls, ElementsAreArray(scanned_run(songs.path(), {join(songs.path(), "a.mp3")})));
}

TEST(BatchRun, WindowClosedDuringFolderChoiceEndsTheRun)
{
    TempFolder songs;
    songs.write("a.mp3", "");
    for (const Text& folder : {songs.path(), Text()}) {
        SCOPED_TRACE(folder.str());
        ProgramState state;
        RecordingView view(folder);
        // Both a real folder and an empty path are tried: a stop set during the prompt ends the
        // run after the prompt alone, with no message for the empty choice either.
        view.while_choosing = [&] { view.stop = true; };

        batch_run(view, state, view.lyrics());

        EXPECT_THAT(view.calls, ElementsAre("choose " + kChooseTitle));
        EXPECT_FALSE(state.run_active);
    }
}

// Closing the window is input that the enumeration lets the window handle.
RecordingView* closing_view = nullptr;

TEST(BatchRun, WindowClosedDuringScanEndsTheRunWithAnEmptyList)
{
    TempFolder songs;
    songs.write("a.mp3", "");
    songs.write("b.mp3", "");
    ProgramState state;
    RecordingView view(songs.path());
    closing_view = &view;
    // The hooks claim input is always waiting and stop the view whenever events are processed, so
    // the first event pump in the scan ends it: no song is listed, the list box is cleared and
    // nothing is asked.
    set_event_hooks({.process_events = [] { closing_view->stop = true; }, .input_waiting = [] { return true; }});

    batch_run(view, state, view.lyrics());
    set_event_hooks({});

    EXPECT_THAT(view.calls, ElementsAre("choose " + kChooseTitle, "log " + kFolderLine + songs.path().str() + "\r\n",
                                        "log " + kScanLine, "clear songs"));
    EXPECT_TRUE(view.asked.empty());
}

}  // namespace
}  // namespace kevra
