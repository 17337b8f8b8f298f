#include "ui/win32/about_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/win32/window_test_support.h"

namespace kevra::testing {
namespace {

using ui::ControlId;

// An owner that stands for the main window.
class OwnerWindow {
public:
    OwnerWindow()
        : handle_(CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr))
    {
    }
    ~OwnerWindow() { DestroyWindow(handle_); }
    HWND handle() const { return handle_; }

private:
    HWND handle_;
};

TEST(AboutWindowTest, ShowsTheDescribedControlsAndOpensTheProductPage)
{
    StubDesktop desktop;
    const ui::win32::DesktopServices services = desktop.services();
    const OwnerWindow owner;
    ui::win32::AboutWindow about(services);
    SIZE size{};
    bool owner_disabled = false;
    act_from_message_loop([&] {
        // Until the window exists and is visible, the callback returns false and does nothing.
        if (about.handle() == nullptr || IsWindowVisible(about.handle()) == FALSE) {
            return false;
        }
        size = outer_size(about.handle());
        // run_modal disables the owner while the about window is open. The assertion after the
        // call checks that it is enabled again.
        owner_disabled = IsWindowEnabled(owner.handle()) == FALSE;
        expect_described(about, ui::about_window(), kExpectedAboutWindow);
        click(about.control(ControlId::AboutVisit));
        click(about.control(ControlId::AboutClose));
        return true;
    });
    about.run_modal(owner.handle());

    EXPECT_EQ(size.cx, 380);
    EXPECT_EQ(size.cy, 251);
    EXPECT_TRUE(owner_disabled);
    EXPECT_EQ(desktop.opened_pages, std::vector<Text>{"http://kevra.example.com/"});
    EXPECT_EQ(about.handle(), nullptr);
    EXPECT_NE(IsWindowEnabled(owner.handle()), FALSE);
}

TEST(AboutWindowTest, QuitMessageClosesItAndStaysQueued)
{
    StubDesktop desktop;
    const ui::win32::DesktopServices services = desktop.services();
    const OwnerWindow owner;
    ui::win32::AboutWindow about(services);
    act_from_message_loop([] {
        PostQuitMessage(5);
        return true;
    });
    about.run_modal(owner.handle());

    EXPECT_EQ(about.handle(), nullptr);
    EXPECT_NE(IsWindowEnabled(owner.handle()), FALSE);
    MSG quit{};
    // This is an ASSERT, because reading wParam makes no sense when no WM_QUIT was found.
    ASSERT_NE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), FALSE);
    EXPECT_EQ(quit.wParam, 5u);
}

}  // namespace
}  // namespace kevra::testing
