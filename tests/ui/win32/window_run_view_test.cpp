/*
 * Tests drive a WindowRunView wired to the song list, progress bar and log controls of a real
 * MainWindow, then read those controls back through Win32 messages to check what the user would
 * see. The fixture builds the program state, the StubDesktop and its services, the window, a run
 * guard and the last folders, and finally the view, which takes control handles from the window.
 * Each test calls view methods and compares the result: the log text and scroll position, the list
 * items, the progress range and position, the stop flag as set through the guard, and the requests
 * the desktop recorded.
 */
#include "ui/win32/window_run_view.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/os_text.h"
#include "core/os_text_win.h"
#include "support/function_source.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

using ui::ControlId;
using ui::win32::window_text;

class WindowRunViewTest : public ::testing::Test {
protected:
    // LB_GETTEXTLEN gives the length without the terminating null, so the buffer gets one more
    // character; LB_GETTEXT returns the count it copied, which trims that null off again.
    std::vector<Text> listed_songs() const
    {
        HWND list = window.control(ControlId::SongList);
        std::vector<Text> songs;
        for (LRESULT i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
            std::wstring item(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            item.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            songs.push_back(wide_to_text(item));
        }
        return songs;
    }

    ProgramState state;
    StubDesktop desktop;
    // The service lambdas capture the address of desktop, so every request the window or view
    // makes is recorded in this fixture's desktop.
    const ui::win32::DesktopServices services = desktop.services();
    ui::win32::MainWindow window{state, services, testing::no_lyrics()};
    ui::RunGuard guard;
    ui::LastFolders last_folders;
    // Members are built in declaration order, so the view must come after window, services, guard
    // and last_folders, whose handles and references it takes.
    ui::win32::WindowRunView view{{window.control(ControlId::SongList), window.control(ControlId::Progress),
                                   window.control(ControlId::Log)},
                                  services,
                                  guard,
                                  last_folders};
};

TEST_F(WindowRunViewTest, LogTakesEveryTextAtItsEnd)
{
    struct Case {
        const char* name;
        std::vector<Text> appended;
        Text log;
    };
    // Pieces are joined exactly as given, with nothing between them: "a\r\n", "" and "b" must give
    // "a\r\nb".
    const Case cases[] = {
        {"lines in order", {"MP3文件夹:C:\\歌\r\n", "开始扫描歌曲...\r\n"}, "MP3文件夹:C:\\歌\r\n开始扫描歌曲...\r\n"},
        {"no separator added", {"1", ":写lrc文件错误！", "2"}, "1:写lrc文件错误！2"},
        {"empty text adds nothing", {"a\r\n", "", "b"}, "a\r\nb"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // All cases share one fixture, so the log is emptied before each one.
        SetWindowTextW(window.control(ControlId::Log), L"");
        for (const Text& text : test.appended) {
            view.append_log(text);
        }
        EXPECT_EQ(window_text(window.control(ControlId::Log)), test.log);
    }
}

TEST_F(WindowRunViewTest, LongLogKeepsGrowingAndShowsItsEnd)
{
    HWND log = window.control(ControlId::Log);
    const Text line = "第12首：写入歌词文件 D:\\音乐\\歌手 - 歌名.lrc\r\n";
    Text expected;
    // Each line is roughly 30 UTF-16 characters, so 2000 lines make about 60,000, past 32767, the
    // default text limit of an edit control.
    for (int i = 0; i < 2000; ++i) {
        view.append_log(line);
        expected = concat_text(expected, line);
    }
    EXPECT_GT(GetWindowTextLengthW(log), 32767);
    EXPECT_EQ(window_text(log), expected);
    const LRESULT lines = SendMessageW(log, EM_GETLINECOUNT, 0, 0);
    // The first visible line must fall within the last ten lines, which shows that the log
    // scrolled to its end.
    EXPECT_GT(SendMessageW(log, EM_GETFIRSTVISIBLELINE, 0, 0), lines - 10);
}

TEST_F(WindowRunViewTest, SongsKeepTheirOrderAndClear)
{
    // Characters outside the GBK set must reach the list box and come back unchanged.
    const Text beyond_gbk = concat_text("D:\\", utf16_to_text(u"\uB178\uB798"), ".mp3");
    // The paths are deliberately not in sorted order, so the list must keep insertion order rather
    // than sort.
    const std::vector<Text> songs = {"D:\\b.mp3", "D:\\a.mp3", "D:\\歌曲\\C.mp3", beyond_gbk};
    for (const Text& song : songs) {
        view.add_song(song);
    }
    EXPECT_EQ(listed_songs(), songs);
    view.clear_songs();
    EXPECT_TRUE(listed_songs().empty());
}

TEST_F(WindowRunViewTest, ProgressFollowsItsMaximumAndPosition)
{
    HWND progress = window.control(ControlId::Progress);
    view.set_progress_maximum(12);
    view.set_progress_position(0);
    // With FALSE, PBM_GETRANGE returns the upper limit of the range, which must be the maximum
    // just set.
    EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 12);
    EXPECT_EQ(view.progress_position(), 0);
    view.set_progress_position(view.progress_position() + 1);
    EXPECT_EQ(view.progress_position(), 1);
    view.set_progress_position(12);
    EXPECT_EQ(view.progress_position(), 12);
}

TEST_F(WindowRunViewTest, StopFollowsTheGuard)
{
    EXPECT_FALSE(view.stop_requested());
    // While a run is active the guard refuses to close, and that refusal is what the view reports
    // as a stop request.
    state.run_active = true;
    EXPECT_FALSE(guard.may_close(state));
    EXPECT_TRUE(view.stop_requested());
    state.run_active = false;
}

TEST_F(WindowRunViewTest, FolderChoiceAndFileManagerGoToTheDesktop)
{
    // One queued answer: the browser returns it for this request and would return the empty text
    // for any later one.
    desktop.folder_answers = {"D:\\歌"};
    EXPECT_EQ(view.choose_folder("请选择MP3所在文件夹", FolderPurpose::ScanFolder), Text("D:\\歌"));
    view.open_folder("D:\\歌\\");
    EXPECT_EQ(desktop.folder_titles, std::vector<Text>{"请选择MP3所在文件夹"});
    // The folder reaches the file manager exactly as passed, trailing backslash included.
    EXPECT_EQ(desktop.opened_folders, std::vector<Text>{"D:\\歌\\"});
}

}  // namespace
}  // namespace kevra::testing
