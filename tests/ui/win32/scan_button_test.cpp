// The scan button runs the batch run on the main window, with the folder browser and
// the message box replaced by stubs and a real folder of songs.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/temp_folder.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

using ui::ControlId;
using ui::win32::window_text;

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
        record.added_items.push_back(ui::win32::from_wide(reinterpret_cast<const wchar_t*>(lparam)));
    } else if (message == PBM_SETRANGE32) {
        record.range_maxima.push_back(lparam);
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
    ui::win32::MainWindow window{state, services};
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
    EXPECT_EQ(state.song_list.size(), 0);
}

}  // namespace
}  // namespace kevra::testing
