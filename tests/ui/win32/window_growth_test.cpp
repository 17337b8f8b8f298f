// The main window made larger than described, through the real Win32 window at 96 DPI:
// the song list and the log take the room, the buttons and the side panel keep their
// sizes and their distance from the right edge, and the window never gets smaller
// than described. Its size and panel are kept in the settings file from one start to
// the next. The about window shows the program's version.

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/os_text_win.h"
#include "core/product.h"
#include "support/function_source.h"
#include "ui/settings_file.h"
#include "ui/win32/about_window.h"
#include "ui/win32/dpi.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

using ui::ControlId;
using enum ui::ControlId;
using ui::win32::MainWindow;
using ui::win32::window_text;

// The smallest outer size with the panel hidden. Showing the panel adds kPanelWidth, which gives
// 620.
constexpr SIZE kSmallest{366, 304};
constexpr int kPanelWidth = 254;

// Converts a described left, top, width and height into a RECT in the parent's client coordinates.
// These are the places in the smallest window.
RECT expected_rect(ControlId id)
{
    const ExpectedPlace& place = expected_place(kExpectedMainWindow, id);
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

RECT moved(RECT rect, int right, int down)
{
    OffsetRect(&rect, right, down);
    return rect;
}

bool panel_shown(const MainWindow& window)
{
    return window_text(window.control(PanelToggle)) == Text("<-");
}

bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

::testing::AssertionResult at(const RECT& actual, const RECT& expected)
{
    if (same(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    // Prints both rectangles as (left, top)-(right, bottom), so a failing row shows how far the
    // control is off.
    return ::testing::AssertionFailure() << "at (" << actual.left << ", " << actual.top << ")-(" << actual.right << ", "
                                         << actual.bottom << "), expected (" << expected.left << ", " << expected.top
                                         << ")-(" << expected.right << ", " << expected.bottom << ")";
}

// Checks every control of window against today's places, moved and grown by the room
// the window has beyond its smallest size.
void expect_grown_layout(const MainWindow& window)
{
    // All the numbers below are 96-DPI pixels.
    ASSERT_EQ(ui::win32::window_dpi(window.handle()), 96u);
    const bool shown = panel_shown(window);
    const SIZE outer = outer_size(window.handle());
    // The panel's own width is not extra room. With the panel shown and an outer width of 754, the
    // extra width is 754 - 366 - 254 = 134.
    const int extra_width = outer.cx - kSmallest.cx - (shown ? kPanelWidth : 0);
    const int extra_height = outer.cy - kSmallest.cy;
    // A negative extra would make every expected rectangle wrong, so the check stops here instead
    // of reporting each control.
    ASSERT_GE(extra_width, 0);
    ASSERT_GE(extra_height, 0);
    const auto rect = [&](ControlId id) { return rect_in_parent(window.control(id)); };

    // Buttons and the site link: their size, their top, their distance from the right edge.
    for (ControlId id : {ScanButton, AboutButton, PanelToggle, SiteLink}) {
        SCOPED_TRACE(static_cast<int>(id));
        // Only a shift right by the extra width is allowed. The top, width and height stay as
        // described.
        EXPECT_TRUE(at(rect(id), moved(expected_rect(id), extra_width, 0)));
    }

    // The list and the log share the extra height, evenly to a pixel, and both take
    // the extra width; the progress bar sits between them, as wide as the log.
    const RECT list = rect(SongList);
    const RECT log = rect(Log);
    const int list_gain = (list.bottom - list.top) - (expected_rect(SongList).bottom - expected_rect(SongList).top);
    const int log_gain = (log.bottom - log.top) - (expected_rect(Log).bottom - expected_rect(Log).top);
    EXPECT_EQ(list_gain + log_gain, extra_height);
    // An extra height of 146 splits 73 and 73; an extra of 147 splits 73 and 74.
    EXPECT_LE(std::abs(list_gain - log_gain), 1);
    const auto grown = [&](ControlId id, int down, int taller) {
        // down shifts the rectangle, the right edge takes all the extra width, and the bottom
        // grows by taller.
        RECT expected = moved(expected_rect(id), 0, down);
        expected.right += extra_width;
        expected.bottom += taller;
        return expected;
    };
    EXPECT_TRUE(at(list, grown(SongList, 0, list_gain)));
    // The progress bar moves down by the list's gain and keeps its height.
    EXPECT_TRUE(at(rect(Progress), grown(Progress, list_gain, 0)));
    // The log moves down by the list's gain and grows by its own gain.
    EXPECT_TRUE(at(log, grown(Log, list_gain, log_gain)));

    // The panel keeps its distance from the right edge: inside the client area when
    // shown, wholly beyond it when hidden. The release notes grow down with the window.
    RECT client;
    GetClientRect(window.handle(), &client);
    for (ControlId id : {OutputPathLabel, ConverterGroup, ReleaseNotes}) {
        SCOPED_TRACE(static_cast<int>(id));
        RECT expected = moved(expected_rect(id), extra_width, 0);
        expected.bottom += id == ReleaseNotes ? extra_height : 0;
        const RECT place = rect(id);
        EXPECT_TRUE(at(place, expected));
        RECT inside;
        // Together with the next line: when shown, the panel's overlap with the client area is the
        // whole control; when hidden, there is no overlap at all.
        EXPECT_EQ(IntersectRect(&inside, &place, &client) != FALSE && same(inside, place), shown);
        EXPECT_EQ(IntersectRect(&inside, &place, &client) != FALSE, shown);
    }
    EXPECT_EQ(rect(OutputPathChoice).left, expected_rect(OutputPathChoice).left + extra_width);
    for (ControlId id : {ConverterButton1, ConverterButton2, ConverterButton3}) {
        SCOPED_TRACE(static_cast<int>(id));
        const RECT group = expected_rect(ConverterGroup);
        // The converter buttons' described places are relative to the group, so the group's moved
        // left and its top are added.
        EXPECT_TRUE(at(rect(id), moved(expected_rect(id), group.left + extra_width, group.top)))
            << "with the group they sit in";
    }
}

void resize(const MainWindow& window, SIZE size)
{
    // Only the outer size changes; SWP_NOMOVE keeps the position.
    SetWindowPos(window.handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool same_size(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

class WindowGrowthTest : public ::testing::Test {
protected:
    // The window program as it starts: the window in the state the settings file keeps.
    std::unique_ptr<MainWindow> start_program()
    {
        // The last folders are empty, and the kept state is read from the settings file in the
        // test's app data folder.
        auto window = std::make_unique<MainWindow>(state, services, no_lyrics(), ui::LastFolders(),
                                                   ui::KeptMainWindowState(ui::settings_file_path()));
        window->show(SW_SHOWNORMAL);
        return window;
    }

    AppData app_data;
    ProgramState state;
    StubDesktop desktop;
    const ui::win32::DesktopServices services = desktop.services();
};

TEST_F(WindowGrowthTest, ControlsFollowTheWindowAtEachSize)
{
    struct Row {
        const char* name;
        // A zero size marks the maximised rows.
        SIZE size;  // zero: maximised
        bool toggle_after;
        // The outer width after the toggle; 0: the width before it.
        int toggled_width;
    };
    const Row rows[] = {
        {"smallest", kSmallest, false, 0},
        {"larger", {500, 450}, false, 0},
        {"maximised", {}, false, 0},
        {"smallest, panel shown: the window widens by the panel", kSmallest, true, 620},
        {"larger, panel shown: the window widens by the panel", {500, 450}, true, 754},
        {"maximised, panel shown: the list and the log make room", {}, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<MainWindow> window = start_program();
        if (row.size.cx == 0) {
            ShowWindow(window->handle(), SW_MAXIMIZE);
            EXPECT_NE(IsZoomed(window->handle()), FALSE);
            // A maximised window is wider than the 620 the panel needs, so the toggle can leave
            // its width unchanged.
            EXPECT_GT(outer_size(window->handle()).cx, 620);
        } else {
            resize(*window, row.size);
            EXPECT_TRUE(same_size(outer_size(window->handle()), row.size));
        }
        const SIZE before = outer_size(window->handle());
        expect_grown_layout(*window);
        if (row.toggle_after) {
            click(window->control(PanelToggle));
            // A toggled width of 0 means the width stays. For 500 wide, the panel adds 254, which
            // gives 754.
            EXPECT_EQ(outer_size(window->handle()).cx, row.toggled_width == 0 ? before.cx : row.toggled_width);
            EXPECT_EQ(outer_size(window->handle()).cy, before.cy);
            expect_grown_layout(*window);
            click(window->control(PanelToggle));
            EXPECT_TRUE(same_size(outer_size(window->handle()), before)) << "hidden again, the window is as it was";
            expect_grown_layout(*window);
        }
    }
}

TEST_F(WindowGrowthTest, CannotBeMadeSmallerThanDescribed)
{
    struct Row {
        const char* name;
        bool panel;
        SIZE asked;
        SIZE given;
    };
    // Each dimension is clamped on its own: a narrow request keeps a large enough height, and the
    // reverse. With the panel shown, the width floor is 620.
    const Row rows[] = {
        {"smaller both ways", false, {100, 100}, kSmallest},
        {"narrower only", false, {200, 500}, {366, 500}},
        {"lower only", false, {700, 200}, {700, 304}},
        {"panel shown: not narrower than the wide window", true, {400, 330}, {620, 330}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<MainWindow> window = start_program();
        if (row.panel) {
            click(window->control(PanelToggle));
        }
        resize(*window, row.asked);
        const SIZE given = outer_size(window->handle());
        EXPECT_EQ(given.cx, row.given.cx);
        EXPECT_EQ(given.cy, row.given.cy);
        MINMAXINFO limits{};
        // The message is sent directly to read the smallest size the window reports for dragging
        // its border.
        SendMessageW(window->handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, row.panel ? 620 : 366) << "what a drag of the border stops at";
        EXPECT_EQ(limits.ptMinTrackSize.y, 304);
        expect_grown_layout(*window);
    }
}

TEST_F(WindowGrowthTest, SizeAndPanelAreKeptAcrossARestart)
{
    // The window's keys are expected to be appended after these existing lines, with the lines
    // themselves untouched.
    const std::string before = "# Kevra\r\n\r\nsource = lrclib\r\n";
    const Text settings_file = app_data.folder.write("Kevra\\kevra.ini", before);
    {
        const std::unique_ptr<MainWindow> window = start_program();
        resize(*window, {500, 450});
        click(window->control(PanelToggle));
        SendMessageW(window->handle(), WM_CLOSE, 0, 0);
        // The close destroys the window and clears its handle. The checks after the block read
        // what the close wrote.
        EXPECT_EQ(window->handle(), nullptr);
    }
    // 754 is the 500 asked for plus the 254 of the shown panel.
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              before + "window_width = 754\r\nwindow_height = 450\r\nwindow_maximized = no\r\nside_panel = yes\r\n");
    {
        const std::unique_ptr<MainWindow> window = start_program();
        EXPECT_TRUE(same_size(outer_size(window->handle()), {754, 450}));
        EXPECT_TRUE(panel_shown(*window));
        expect_grown_layout(*window);
        // The window is closed while maximised, so the file must keep 754 by 450, the size the
        // window goes back to, and only the maximized flag turns yes.
        ShowWindow(window->handle(), SW_MAXIMIZE);
        SendMessageW(window->handle(), WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              before + "window_width = 754\r\nwindow_height = 450\r\nwindow_maximized = yes\r\nside_panel = yes\r\n")
        << "a maximised window keeps the size it goes back to";
    {
        const std::unique_ptr<MainWindow> window = start_program();
        EXPECT_NE(IsZoomed(window->handle()), FALSE);
        EXPECT_TRUE(panel_shown(*window));
        expect_grown_layout(*window);
        ShowWindow(window->handle(), SW_RESTORE);
        EXPECT_TRUE(same_size(outer_size(window->handle()), {754, 450}));
        // Hiding the panel narrows the restored 754 back to 500, which is what the next close
        // writes.
        click(window->control(PanelToggle));
        SendMessageW(window->handle(), WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              before + "window_width = 500\r\nwindow_height = 450\r\nwindow_maximized = no\r\nside_panel = no\r\n");
}

TEST_F(WindowGrowthTest, KeptValuesThatDoNotFitAreLeftOut)
{
    struct Row {
        const char* name;
        const char* kept;
        SIZE size;
        bool panel;
    };
    // A width and height that are too small fall back to the described size. A width that is not a
    // number falls back alone while the valid height is kept. A shown panel in a window too narrow
    // for it widens the window to 620.
    const Row rows[] = {
        {"too narrow and too low: the described size", "window_width = 100\r\nwindow_height = 20\r\n", kSmallest, false},
        {"no number: the described size", "window_width = wide\r\nwindow_height = 500\r\n", {366, 500}, false},
        {"the panel shown in a window too narrow for it: the wide window",
         "window_width = 400\r\nwindow_height = 304\r\nside_panel = yes\r\n", {620, 304}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file is rewritten for each row, so only that row's keys are in it.
        app_data.folder.write("Kevra\\kevra.ini", row.kept);
        const std::unique_ptr<MainWindow> window = start_program();
        EXPECT_TRUE(same_size(outer_size(window->handle()), row.size));
        EXPECT_EQ(panel_shown(*window), row.panel);
        expect_grown_layout(*window);
    }
}

// The version label shows the program's version, and the whole of it fits the label in
// the label's font.
TEST_F(WindowGrowthTest, AboutWindowShowsTheProgramsVersionWhole)
{
    // An owner that stands for the main window.
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ui::win32::AboutWindow about(services);
    Text version;
    SIZE text_size{};
    LONG label_width = 0;
    // Runs inside the modal loop and waits until the about window is visible. It measures the
    // label and then clicks the close button, which ends run_modal.
    act_from_message_loop([&] {
        if (about.handle() == nullptr || IsWindowVisible(about.handle()) == FALSE) {
            return false;
        }
        HWND label = about.control(AboutVersion);
        version = window_text(label);
        const std::wstring wide = text_to_wide(version);
        HDC dc = GetDC(label);
        // The label's font is selected so the text is measured as the label draws it. The old font
        // is put back before the DC is released.
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &text_size);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        const RECT place = rect_in_parent(label);
        label_width = place.right - place.left;
        click(about.control(AboutClose));
        return true;
    });
    about.run_modal(owner);
    DestroyWindow(owner);
    EXPECT_EQ(version, concat_text("v", kProductVersion));
    // Text no wider than the label means no part of the version is cut off.
    EXPECT_LE(text_size.cx, label_width);
}

}  // namespace
}  // namespace kevra::testing
