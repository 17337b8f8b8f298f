/*
 * Tests batch_run, the scan step that asks for a folder, lists the mp3 files directly in it into
 * the view and into the shared ProgramState, and then logs the count and resets the song list.
 * RecordingView turns each view call into one text, so a whole run can be compared as a sequence;
 * scanned_run builds the sequence expected of a scan that reaches its end. The cases cover letter
 * case in extensions, a folder given with its separator, empty and missing folders, an empty
 * choice, a press made while a run is active, and a stop made during the choice or during the
 * scan. The scan-time stop comes through set_event_hooks, which is reset afterwards.
 */
#include "batch/batch_run.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "core/events.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::join;
using testing::separator;
using testing::TempFolder;

// The system's texts as GBK bytes.
const std::string kChooseTitle = "\xc7\xeb\xd1\xa1\xd4\xf1" "MP3" "\xcb\xf9\xd4\xda\xce\xc4\xbc\xfe\xbc\xd0";
const std::string kNoFolder =
    "\xc4\xfa\xd1\xa1\xd4\xf1\xb5\xc4\xc2\xb7\xbe\xb6\xce\xde\xd0\xa7\xa3\xac\xbb\xf2\xd5\xdf\xca\xc7\xc4\xfa"
    "\xc3\xbb\xd3\xd0\xd1\xa1\xd4\xf1\xce\xc4\xbc\xfe\xbc\xd0\xa1\xa3";
const std::string kHintTitle = "\xcc\xe1\xca\xbe";
const std::string kFolderLine = "MP3\xce\xc4\xbc\xfe\xbc\xd0:";
const std::string kScanLine = "\xbf\xaa\xca\xbc\xc9\xa8\xc3\xe8\xb8\xe8\xc7\xfa...\r\n";

// Splices the count between two fixed GBK pieces as decimal digits and ends the line with CRLF, so
// the expected line follows the number of songs found.
std::string count_line(int count)
{
    return "\xb9\xb2\xc9\xa8\xc3\xe8\xb5\xbd\xa3\xba" + std::to_string(count) +
           "\xb8\xf6" "mp3" "\xce\xc4\xbc\xfe\xa1\xa3\r\n";
}

// Records every call the run makes, in order, one text per call.
class RecordingView : public RunView {
public:
    // state_ is a reference, so add_song can look at the run's own song list while the run is
    // still going.
    RecordingView(ProgramState& state, Text folder) : state_(state), folder_(std::move(folder)) {}

    std::vector<std::string> calls;
    // The song list as it stood when the first song reached the list box.
    TextArray song_list_seen;
    bool stop = false;
    // Runs while the folder browser is "open".
    std::function<void()> while_choosing;

    void append_log(const Text& text) override { calls.push_back("log " + text.str()); }
    void add_song(const Text& path) override
    {
        // The snapshot is taken only while it is still empty, so it shows the state's list as it
        // stood when the first song reached the view.
        if (song_list_seen.size() == 0) {
            song_list_seen = state_.song_list;
        }
        calls.push_back("song " + path.str());
    }
    void clear_songs() override { calls.push_back("clear songs"); }
    void set_progress_maximum(int32_t maximum) override { calls.push_back("maximum " + std::to_string(maximum)); }
    // Gives back the last position that was set, starting at 0, so the run reads back its own
    // progress.
    int32_t progress_position() override { return position_; }
    void set_progress_position(int32_t position) override
    {
        position_ = position;
        calls.push_back("position " + std::to_string(position));
    }
    void show_message(const Text& text, const Text& title, int32_t style) override
    {
        calls.push_back("message " + text.str() + " / " + title.str() + " / " + std::to_string(style));
    }
    Text choose_folder(const Text& title) override
    {
        calls.push_back("choose " + title.str());
        // Runs inside the choice, before the folder is returned, so a test can start a second run
        // or ask for a stop while the browser is open.
        if (while_choosing) {
            while_choosing();
        }
        return folder_;
    }
    bool stop_requested() override { return stop; }

private:
    ProgramState& state_;
    Text folder_;
    int32_t position_ = 0;
};

// The calls a run makes on a folder that was chosen and scanned to the end.
std::vector<std::string> scanned_run(const Text& folder, const std::vector<Text>& songs)
{
    // A scan of two songs gives nine calls: choose, the folder line, the scan line, two song
    // calls, the count line, "maximum 2", "position 0" and "clear songs".
    std::vector<std::string> calls = {"choose " + kChooseTitle, "log " + kFolderLine + folder.str() + "\r\n",
                                      "log " + kScanLine};
    for (const Text& song : songs) {
        calls.push_back("song " + song.str());
    }
    calls.push_back("log " + count_line(static_cast<int>(songs.size())));
    calls.push_back("maximum " + std::to_string(songs.size()));
    calls.push_back("position 0");
    calls.push_back("clear songs");
    return calls;
}

// Keeps only the song calls, in the order they were made, and strips their five-character "song "
// prefix.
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
    TempFolder songs;
    songs.write("a.mp3", "");
    songs.write("B.MP3", "");
    songs.make_folder("c.mp3");
    songs.write("notes.txt", "");
    songs.write(join("deeper", "d.mp3"), "");
    TempFolder empty;
    empty.write("notes.txt", "");
    // Built with concat_text, not join, so the expected song paths below show that no second
    // separator is added.
    const Text with_separator = concat_text(songs.path(), separator());
    struct Case {
        const char* name;
        Text folder;
        std::vector<Text> songs;  // in the file system's order
    };
    // Every case works on the same folder: c.mp3 is a folder, notes.txt has another extension and
    // deeper/d.mp3 lies one level down. None of them is listed, so only files directly in the
    // folder with an mp3 extension count.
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
        RecordingView view(state, c.folder);

        batch_run(view, state);

        // The listing's order is the file system's: take the run's own.
        std::vector<Text> listed = song_calls(view.calls);
        // The set of songs is checked here without regard to order. The next line pins that order
        // to the state's list, and the line after it checks the whole call sequence built in that
        // same order.
        EXPECT_THAT(listed, ::testing::UnorderedElementsAreArray(c.songs));
        EXPECT_THAT(listed, ElementsAreArray(view.song_list_seen.begin(), view.song_list_seen.end()));
        EXPECT_THAT(view.calls, ElementsAreArray(scanned_run(c.folder, listed)));
        EXPECT_EQ(state.mp3_folder, c.folder);
        // The list is emptied at the end of the run and the guard is cleared, so a later run
        // starts fresh.
        EXPECT_EQ(state.song_list.size(), 0);
        EXPECT_FALSE(state.run_active);
    }
}

TEST(BatchRun, EmptyChoiceShowsTheMessageAndChangesNothingElse)
{
    ProgramState state;
    state.mp3_folder = "earlier";
    state.song_list = {"earlier.mp3"};
    // An empty folder text stands for a cancelled or invalid choice. The message comes straight
    // after the choice. mp3_folder is cleared, but the earlier song list is left as it was.
    RecordingView view(state, "");

    batch_run(view, state);

    EXPECT_THAT(view.calls, ElementsAre("choose " + kChooseTitle, "message " + kNoFolder + " / " + kHintTitle + " / 64"));
    EXPECT_EQ(state.mp3_folder, Text());
    EXPECT_EQ(state.song_list, TextArray({"earlier.mp3"}));
}

TEST(BatchRun, NextRunStartsWithAnEmptySongList)
{
    TempFolder songs;
    songs.write("a.mp3", "");
    ProgramState state;
    RecordingView view(state, songs.path());

    batch_run(view, state);
    view.calls.clear();
    // The second run on the same state lists a.mp3 once, so nothing is left over from the first
    // run.
    batch_run(view, state);

    EXPECT_THAT(view.calls, ElementsAreArray(scanned_run(songs.path(), {join(songs.path(), "a.mp3")})));
}

TEST(BatchRun, PressDuringARunIsIgnored)
{
    TempFolder songs;
    songs.write("a.mp3", "");
    ProgramState state;
    RecordingView view(state, songs.path());
    view.while_choosing = [&] {
        // Cleared before the nested call so that it cannot fire again. The nested run adds no
        // calls because the outer run's guard is still set.
        view.while_choosing = nullptr;
        batch_run(view, state);
    };

    batch_run(view, state);

    EXPECT_THAT(view.calls, ElementsAreArray(scanned_run(songs.path(), {join(songs.path(), "a.mp3")})));
}

TEST(BatchRun, WindowClosedDuringFolderChoiceEndsTheRun)
{
    TempFolder songs;
    songs.write("a.mp3", "");
    // Covers both a usable folder and an empty choice: a stop during the choice leaves only the
    // choose call and shows no message.
    for (const Text& folder : {songs.path(), Text()}) {
        SCOPED_TRACE(folder.str());
        ProgramState state;
        RecordingView view(state, folder);
        view.while_choosing = [&] { view.stop = true; };

        batch_run(view, state);

        EXPECT_THAT(view.calls, ElementsAre("choose " + kChooseTitle));
        EXPECT_EQ(state.song_list.size(), 0);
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
    RecordingView view(state, songs.path());
    closing_view = &view;
    // The scan lets the window handle waiting input. Here that input sets stop, so no songs and no
    // count are logged; only "clear songs" follows the scan line, and the list ends empty.
    set_event_hooks({.process_events = [] { closing_view->stop = true; }, .input_waiting = [] { return true; }});

    batch_run(view, state);
    // Reset so that later tests run without these hooks.
    set_event_hooks({});

    EXPECT_THAT(view.calls, ElementsAre("choose " + kChooseTitle, "log " + kFolderLine + songs.path().str() + "\r\n",
                                        "log " + kScanLine, "clear songs"));
    EXPECT_EQ(state.song_list.size(), 0);
}

}  // namespace
}  // namespace kevra
