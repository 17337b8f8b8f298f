// The scan button runs the batch run on the main window, with the folder browser, the
// message box, the file manager and the lyric sites replaced by stubs, and a real
// folder of songs.

#include <windows.h>

#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/os_text_win.h"
#include "support/sample_run.h"
#include "support/stub_lyrics.h"
#include "support/temp_folder.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

using ui::ControlId;
using ui::win32::window_text;

// The sample song whose file path is path.
const SampleSong& song_at(const Text& path)
{
    for (const SampleSong& song : kSampleSongs) {
        if (path.str().ends_with(std::string("\\") + song.file)) {
            return song;
        }
    }
    ADD_FAILURE() << "not a song of the test: " << path.str();
    return kSampleSongs[0];
}

// What a control was told, recorded on its way in: the run empties the list box again
// when it ends.
struct ControlRecord {
    std::vector<Text> added_items;
    std::vector<LPARAM> range_maxima;
};

LRESULT CALLBACK record_messages(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                 DWORD_PTR data)
{
    auto& record = *reinterpret_cast<ControlRecord*>(data);
    if (message == LB_ADDSTRING) {
        record.added_items.push_back(wide_to_text(reinterpret_cast<const wchar_t*>(lparam)));
    } else if (message == PBM_SETRANGE32) {
        record.range_maxima.push_back(lparam);
    }
    return DefSubclassProc(control, message, wparam, lparam);
}

// When the first key press reached the window: the log and the songs shown by then.
struct KeyRecord {
    HWND log;
    HWND song_list;
    bool handled = false;
    Text log_then;
    LRESULT songs_shown = 0;
};

LRESULT CALLBACK record_key(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data)
{
    auto& key = *reinterpret_cast<KeyRecord*>(data);
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && !key.handled) {
        key.handled = true;
        key.log_then = window_text(key.log);
        key.songs_shown = SendMessageW(key.song_list, LB_GETCOUNT, 0, 0);
    }
    return DefSubclassProc(control, message, wparam, lparam);
}

class ScanButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWindowSubclass(window.control(ControlId::SongList), record_messages, 1, reinterpret_cast<DWORD_PTR>(&songs));
        SetWindowSubclass(window.control(ControlId::Progress), record_messages, 1,
                          reinterpret_cast<DWORD_PTR>(&progress));
    }

    HWND control(ControlId id) const { return window.control(id); }

    ProgramState state;
    StubDesktop desktop;
    const ui::win32::DesktopServices services = desktop.services();
    StubLyrics lyrics;
    ui::win32::MainWindow window{state, services, std::make_unique<testing::FunctionSource>(lyrics.source())};
    ControlRecord songs;
    ControlRecord progress;
};

std::vector<Text> sorted(std::vector<Text> texts)
{
    std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.str() < b.str(); });
    return texts;
}

TEST_F(ScanButtonTest, ListsTheFolderSongsAndLogsTheCount)
{
    const TempFolder folder;
    const Text first = folder.write("a.mp3", "");
    const Text second = folder.write("B.MP3", "");
    folder.write("notes.txt", "");
    folder.make_folder("c.mp3");
    desktop.folder_answers = {folder.path()};

    click(control(ControlId::ScanButton));

    EXPECT_EQ(desktop.folder_titles, std::vector<Text>{"请选择MP3所在文件夹"});
    // The file system decides the order; the list box shows it unsorted.
    EXPECT_EQ(sorted(songs.added_items), sorted({first, second}));
    EXPECT_EQ(progress.range_maxima, std::vector<LPARAM>{2});
    const Text expected_log = concat_text("MP3文件夹:", folder.path(), "\r\n", "开始扫描歌曲...\r\n",
                                          "共扫描到：2个mp3文件。\r\n");
    EXPECT_EQ(text_left(window_text(control(ControlId::Log)), expected_log.length()), expected_log);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_NE(IsWindowEnabled(control(ControlId::ScanButton)), FALSE);
}

TEST_F(ScanButtonTest, NoFolderChosenShowsTheMessageAndChangesNothing)
{
    click(control(ControlId::ScanButton));

    const ShownMessage no_folder{"您选择的路径无效，或者是您没有选择文件夹。", "提示", 64};
    EXPECT_EQ(desktop.messages, std::vector<ShownMessage>{no_folder});
    EXPECT_EQ(window_text(control(ControlId::Log)), Text());
    EXPECT_TRUE(songs.added_items.empty());
    EXPECT_TRUE(progress.range_maxima.empty());
}

TEST_F(ScanButtonTest, ScanButtonRefusesASecondRunMeanwhile)
{
    bool enabled_during_run = true;
    desktop.during_folder_choice = [&] {
        desktop.during_folder_choice = nullptr;
        enabled_during_run = IsWindowEnabled(control(ControlId::ScanButton)) != FALSE;
        click(control(ControlId::ScanButton));
    };

    click(control(ControlId::ScanButton));

    EXPECT_FALSE(enabled_during_run);
    EXPECT_EQ(desktop.folder_titles.size(), 1u);
    EXPECT_NE(IsWindowEnabled(control(ControlId::ScanButton)), FALSE);
}

TEST_F(ScanButtonTest, ClosingDuringARunClosesWhenTheRunHasStopped)
{
    const TempFolder folder;
    folder.write("a.mp3", "");
    desktop.folder_answers = {folder.path()};
    bool open_after_close = false;
    desktop.during_folder_choice = [&] {
        SendMessageW(window.handle(), WM_CLOSE, 0, 0);
        open_after_close = IsWindow(window.handle()) != FALSE;
    };
    HWND main = window.handle();

    click(control(ControlId::ScanButton));

    EXPECT_TRUE(open_after_close);
    EXPECT_EQ(IsWindow(main), FALSE);
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_TRUE(songs.added_items.empty());
    EXPECT_FALSE(state.run_active);
}

// The sample run (tests/support/sample_run.h) through the window.
TEST_F(ScanButtonTest, WholeRunWritesEveryLyricAndLogsEachStep)
{
    const TempFolder folder;
    prepare_sample_run(folder, lyrics);
    desktop.folder_answers = {folder.path()};

    click(control(ControlId::ScanButton));

    EXPECT_EQ(desktop.folder_titles, std::vector<Text>{"请选择MP3所在文件夹"});
    // The file system decides the order of the songs; the log follows it.
    ASSERT_EQ(songs.added_items.size(), 3u);
    std::vector<Text> asked;
    Text song_lines;
    for (std::size_t n = 0; n < songs.added_items.size(); ++n) {
        const SampleSong& song = song_at(songs.added_items[n]);
        asked.push_back(concat_text(song.title, "/"));
        song_lines = concat_text(song_lines, song.log_line, "\r\n");
        if (song.file == kSampleSongs[1].file) {
            song_lines = concat_text(song_lines, number_to_text(static_cast<int32_t>(n)), ":写lrc文件错误！");
        }
    }
    // Several songs are looked up at once, in any order; the log follows the list.
    EXPECT_THAT(lyrics.asked, ::testing::UnorderedElementsAreArray(asked));
    EXPECT_EQ(window_text(control(ControlId::Log)),
              concat_text("MP3文件夹:", folder.path(), "\r\n开始扫描歌曲...\r\n共扫描到：3个mp3文件。\r\n开始下载歌词...\r\n",
                          song_lines, "下载完成...\r\n", kSampleRunSummary, "\r\n"));
    expect_sample_run_files(folder);
    EXPECT_EQ(SendMessageW(control(ControlId::SongList), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(control(ControlId::Progress), PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(desktop.opened_folders, std::vector<Text>{concat_text(folder.path(), "\\")});
    EXPECT_NE(IsWindowEnabled(control(ControlId::ScanButton)), FALSE);
}

// The window is closed while the second lyric is being fetched from a site that does
// not answer: the run stops at once, that song and the third get no file, and the
// window closes once the run has stopped. One song at a time, so that the first is
// written before the second is asked for.
TEST_F(ScanButtonTest, ClosingWhileALyricIsFetchedStopsAtOnce)
{
    // The run lets the window take the close between its waits for the lookups.
    ui::win32::install_event_hooks();
    const TempFolder folder;
    for (const SampleSong& song : kSampleSongs) {
        folder.write(song.file, tagged_song(song.title, ""));
        lyrics.lyrics[song.title] = concat_text("[00:01]", song.title).str();
    }
    desktop.folder_answers = {folder.path()};
    state.settings.jobs = 1;
    HWND main = window.handle();
    lyrics.while_answering = [&](std::size_t asked_so_far) {
        if (asked_so_far != 2) {
            return;
        }
        while (folder.names().size() < 4) {
            Sleep(1);
        }
        // The close comes from the user, through the window's message queue.
        PostMessageW(main, WM_CLOSE, 0, 0);
        StubLyrics::stall_until_abandoned();
    };

    click(control(ControlId::ScanButton));
    set_event_hooks({});

    EXPECT_EQ(IsWindow(main), FALSE);
    ASSERT_EQ(songs.added_items.size(), 3u);
    EXPECT_EQ(lyrics.asked.size(), 2u);
    std::vector<Text> names;
    for (std::size_t n = 0; n < 3; ++n) {
        const SampleSong& song = song_at(songs.added_items[n]);
        const Text lyric_file = song.lyric_file;
        const FileContent content = read_whole_file(folder.child(lyric_file));
        EXPECT_EQ(content.exists, n < 1) << song.file;
        if (n < 1) {
            EXPECT_EQ(content.bytes, concat_text("[00:01]", song.title).str());
            names.push_back(lyric_file);
        }
        names.push_back(song.file);
    }
    std::sort(names.begin(), names.end(), [](const Text& a, const Text& b) { return a.str() < b.str(); });
    EXPECT_EQ(folder.names(), names) << "nothing half-written and no temporary file is left";
    EXPECT_TRUE(desktop.opened_folders.empty());
    EXPECT_FALSE(state.run_active);
}

// What the window's timer saw in the liveness test below: its ticks once all sixteen
// lookups wait; after twenty it closes the window, as a user would.
struct LivenessProbe {
    HWND main = nullptr;
    std::atomic<int> waiting = 0;
    int ticks_while_waiting = 0;
};
LivenessProbe* liveness_probe = nullptr;
constexpr UINT_PTR kLivenessTimer = 0x4b56;

void CALLBACK liveness_tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (liveness_probe->waiting.load() == 16 && ++liveness_probe->ticks_while_waiting == 20) {
        PostMessageW(liveness_probe->main, WM_CLOSE, 0, 0);
    }
}

// Sixteen lookups wait on sites that do not answer: the window keeps handling its
// messages (its timer keeps firing), and a close then stops the run at once, leaving
// the folder as it was: no lyric file, an old one unchanged, no temporary file.
TEST_F(ScanButtonTest, WindowStaysLiveWhileSixteenLookupsWaitAndACloseEndsThem)
{
    ui::win32::install_event_hooks();
    const TempFolder folder;
    for (int n = 1; n <= 20; ++n) {
        const std::string title = "Song" + std::to_string(n);
        folder.write(Text(title + ".mp3"), tagged_song(title, ""));
        lyrics.lyrics[title] = "[00:01]" + title;
    }
    const std::string old_lyric = "[00:01]old";
    folder.write("Song3.lrc", old_lyric);
    desktop.folder_answers = {folder.path()};
    state.settings.jobs = 16;
    HWND main = window.handle();
    LivenessProbe probe;
    probe.main = main;
    liveness_probe = &probe;
    lyrics.while_answering = [&](std::size_t) {
        ++probe.waiting;
        StubLyrics::stall_until_abandoned();
    };
    SetTimer(main, kLivenessTimer, 5, liveness_tick);

    click(control(ControlId::ScanButton));
    set_event_hooks({});
    liveness_probe = nullptr;

    EXPECT_GE(probe.ticks_while_waiting, 20);
    EXPECT_EQ(IsWindow(main), FALSE);
    EXPECT_EQ(lyrics.asked.size(), 16u) << "sixteen lookups at once, and none after the close";
    EXPECT_EQ(folder.names().size(), 21u) << "the songs and the old lyric, no other file";
    EXPECT_EQ(read_whole_file(folder.child("Song3.lrc")).bytes, old_lyric);
    EXPECT_TRUE(desktop.opened_folders.empty());
    EXPECT_FALSE(state.run_active);
}

// A key pressed while the folder is being listed is handled before the listing ends:
// the hook reports the waiting input, and the scan lets the window take it.
TEST_F(ScanButtonTest, KeyPressedDuringTheScanIsHandledBeforeTheListingEnds)
{
    ui::win32::install_event_hooks();
    const TempFolder folder;
    for (const SampleSong& song : kSampleSongs) {
        folder.write(song.file, "");
    }
    desktop.folder_answers = {folder.path()};
    ShowWindow(window.handle(), SW_SHOW);
    SetForegroundWindow(window.handle());
    // The key reaches the focused control, or the window itself while none has the focus.
    HWND log = control(ControlId::Log);
    KeyRecord key{log, control(ControlId::SongList)};
    for (HWND target : {window.handle(), log}) {
        SetWindowSubclass(target, record_key, 1, reinterpret_cast<DWORD_PTR>(&key));
    }
    desktop.during_folder_choice = [&] {
        SetFocus(log);
        INPUT presses[2] = {};
        for (INPUT& press : presses) {
            press.type = INPUT_KEYBOARD;
            press.ki.wVk = 'A';
        }
        presses[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, presses, sizeof(INPUT));
    };

    click(control(ControlId::ScanButton));
    for (HWND target : {window.handle(), log}) {
        RemoveWindowSubclass(target, record_key, 1);
    }
    set_event_hooks({});

    ASSERT_TRUE(key.handled);
    // The scan line is logged just before the listing starts, the count line once it
    // has ended.
    EXPECT_EQ(key.log_then, concat_text("MP3文件夹:", folder.path(), "\r\n开始扫描歌曲...\r\n"))
        << "handled while the folder was being listed";
    EXPECT_EQ(key.songs_shown, 0) << "before the songs reached the list box";
}

}  // namespace
}  // namespace kevra::testing
