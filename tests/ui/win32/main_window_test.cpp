/*
 * Tests the main window at 96 DPI through the window and StubDesktop that MainWindowFixture
 * builds, which record pages opened and browser titles instead of acting on them. Each test drives
 * a control with the messages Windows would send for a user action, such as clicks, WM_COMMAND
 * notifications, WM_CTLCOLORSTATIC and WM_SETCURSOR. It then reads the result back from the
 * window, the ProgramState or the stub. The modal about window is answered from inside its own
 * loop by act_from_message_loop. That callback is set up before the click, since the click returns
 * only once the modal window has closed.
 */
#include "ui/win32/main_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/os_text_win.h"
#include "support/function_source.h"
#include "ui/win32/dpi.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

using ui::ControlId;
using ui::win32::window_text;

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, ShowsTheDescribedControlsAt96Dpi)
{
    // Every size below is in 96-DPI pixels, so the test stops here if the window runs at another
    // DPI.
    ASSERT_EQ(ui::win32::window_dpi(window.handle()), 96u);
    const SIZE size = outer_size(window.handle());
    // 366 is the outer width with the side panel hidden.
    EXPECT_EQ(size.cx, 366);
    EXPECT_EQ(size.cy, ui::main_window().height);
    expect_described(window, ui::main_window(), kExpectedMainWindow);
}

TEST_F(MainWindowTest, OffersTheThreeOutputPlaces)
{
    HWND choice = control(ControlId::OutputPathChoice);
    std::vector<Text> entries;
    for (LRESULT i = 0; i < SendMessageW(choice, CB_GETCOUNT, 0, 0); ++i) {
        // CB_GETLBTEXTLEN leaves out the terminating null, so one more character makes room for
        // the null that CB_GETLBTEXT writes. The resize then cuts the string back to the returned
        // length: "自定义" gives a buffer of 4 and is resized to 3.
        std::wstring entry(static_cast<std::size_t>(SendMessageW(choice, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        entry.resize(static_cast<std::size_t>(SendMessageW(choice, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
        entries.push_back(wide_to_text(entry));
    }
    EXPECT_EQ(entries, (std::vector<Text>{"与歌曲同目录", "lrc文件夹", "自定义"}));
    // Entry 0, "与歌曲同目录", is selected when the window opens.
    EXPECT_EQ(SendMessageW(choice, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(MainWindowTest, PanelToggleAlternatesWidthAndCaption)
{
    struct Press {
        const char* name;
        const char* caption;
        int32_t width;
    };
    // The rows run in order against one window, so each row's caption and width depend on the
    // press before it. 620 is 366 plus the panel's 254, and the height stays 304 throughout.
    const Press presses[] = {
        {"first press widens", "<-", 620},
        {"second press narrows", "->", 366},
        {"third press widens again", "<-", 620},
        {"fourth press narrows again", "->", 366},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        click(control(ControlId::PanelToggle));
        EXPECT_EQ(window_text(control(ControlId::PanelToggle)), Text(press.caption));
        EXPECT_EQ(outer_size(window.handle()).cx, press.width);
        EXPECT_EQ(outer_size(window.handle()).cy, 304);
    }
}

TEST_F(MainWindowTest, SiteLinkOpensTheProductPage)
{
    HWND link = control(ControlId::SiteLink);
    // A button-down followed by a button-up is what the link takes as a click. The stub records
    // the page instead of opening it.
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(link, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(desktop.opened_pages, std::vector<Text>{"http://kevra.example.com/"});
}

TEST_F(MainWindowTest, SiteLinkIsBoldUnderlinedWithTheHandPointer)
{
    HWND link = control(ControlId::SiteLink);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_GE(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(font.lfUnderline);

    // WM_SETCURSOR goes to the parent with the hovered child as wparam, as Windows sends it. TRUE
    // means the window set the cursor itself instead of leaving the choice to default processing.
    EXPECT_EQ(SendMessageW(window.handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    // LoadCursorW with a system cursor id returns the shared handle, so the handles can be
    // compared directly.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(MainWindowTest, OnlyLabelsLetTheBackgroundShowThrough)
{
    // Read-only edit boxes and group boxes ask for their colours the way labels do.
    struct Case {
        ControlId id;
        bool transparent;
    };
    const Case cases[] = {
        {ControlId::OutputPathLabel, true},
        {ControlId::SiteLink, true},
        {ControlId::Log, false},
        {ControlId::ReleaseNotes, false},
        {ControlId::ConverterGroup, false},
    };
    HDC dc = GetDC(window.handle());
    for (const Case& test : cases) {
        SCOPED_TRACE(ui::control(ui::main_window(), test.id).name);
        // Resetting to OPAQUE before each case keeps a TRANSPARENT left by an earlier label from
        // making a non-label case pass.
        SetBkMode(dc, OPAQUE);
        const LRESULT brush = SendMessageW(window.handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(control(test.id)));
        // Both checks are needed: the handler must return the hollow brush and also switch the DC
        // to transparent text background.
        EXPECT_EQ(brush == reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)), test.transparent);
        EXPECT_EQ(GetBkMode(dc) == TRANSPARENT, test.transparent);
    }
    ReleaseDC(window.handle(), dc);
}

// The choice's rules are the shared ones (tests/ui); here the window's part: the chosen
// entry reaches them, the browser opens, and the choice shows the entry that stands.
TEST_F(MainWindowTest, OutputPathChoiceSetsTheOutputPlace)
{
    struct Pick {
        LRESULT entry;
        Text folder_answer;  // the folder browser's answer, for the entry "自定义"
    };
    struct Case {
        const char* name;
        std::vector<Pick> picks;
        OutputPlace place;
        Text custom_folder;
        LRESULT shown_entry;
        std::size_t browsers_opened;
    };
    // In the last row, entry 1 is picked and then entry 2 with an empty answer, which cancels the
    // browser. The place stays LrcSubfolder, the choice shows entry 1 again, and one browser was
    // opened.
    const Case cases[] = {
        {"lrc folder", {{1, {}}}, OutputPlace::LrcSubfolder, {}, 1, 0},
        {"back beside the songs", {{1, {}}, {0, {}}}, OutputPlace::BesideSongs, {}, 0, 0},
        {"custom folder chosen", {{2, "D:\\歌词"}}, OutputPlace::Custom, "D:\\歌词", 2, 1},
        {"custom cancelled after lrc folder", {{1, {}}, {2, {}}}, OutputPlace::LrcSubfolder, {}, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a fresh state, stub and window, so picks from an earlier case cannot
        // carry over. The fixture's own window is not used here.
        ProgramState state;
        StubDesktop desktop;
        const ui::win32::DesktopServices services = desktop.services();
        ui::win32::MainWindow window(state, services, testing::no_lyrics());
        HWND choice = window.control(ControlId::OutputPathChoice);
        for (const Pick& pick : test.picks) {
            // Only the pick of entry 2 opens the browser and reads this answer. An empty answer
            // stands for a cancel.
            desktop.folder_answers = {pick.folder_answer};
            SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(pick.entry), 0);
            // CB_SETCURSEL does not notify the parent, so the test sends the CBN_SELCHANGE that a
            // user's choice would produce.
            SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(choice), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(choice));
        }
        EXPECT_EQ(state.output_place, test.place);
        EXPECT_EQ(state.custom_output_folder, test.custom_folder);
        EXPECT_EQ(SendMessageW(choice, CB_GETCURSEL, 0, 0), test.shown_entry);
        // One title is recorded per browser opened, so the vector's size counts the openings.
        EXPECT_EQ(desktop.folder_titles, std::vector<Text>(test.browsers_opened, "请选择输出文件夹："));
    }
}

TEST_F(MainWindowTest, AboutButtonOpensTheAboutWindowModally)
{
    struct Case {
        const char* name;
        void (*close)(HWND about);
    };
    const Case cases[] = {
        {"closed by its button", [](HWND about) { click(FindWindowExW(about, nullptr, nullptr, text_to_wide("确定").c_str())); }},
        {"closed by the title bar", [](HWND about) { SendMessageW(about, WM_CLOSE, 0, 0); }},
        {"closed by Escape", [](HWND about) { SendMessageW(about, WM_COMMAND, IDCANCEL, 0); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool main_disabled = false;
        bool seen = false;
        // This must be registered before the click, because the click returns only after the modal
        // loop ends. The callback returns false until the window titled "关于程序" exists.
        act_from_message_loop([&] {
            HWND about = find_thread_window("关于程序");
            if (about == nullptr) {
                return false;
            }
            seen = true;
            // The main window must be disabled while the modal window is up.
            main_disabled = IsWindowEnabled(window.handle()) == FALSE;
            test.close(about);
            return true;
        });
        click(control(ControlId::AboutButton));
        EXPECT_TRUE(seen);
        EXPECT_TRUE(main_disabled);
        EXPECT_EQ(find_thread_window("关于程序"), nullptr);
        // This is checked after each way of closing, so every path must re-enable the main window.
        EXPECT_NE(IsWindowEnabled(window.handle()), FALSE);
    }
}

}  // namespace
}  // namespace kevra::testing
