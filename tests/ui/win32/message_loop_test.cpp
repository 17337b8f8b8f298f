/*
 * Tests ui::win32's loop functions against a small window whose procedure counts WM_APP messages
 * in a counter shared at file level. process_events is expected to handle what is already queued
 * and return, leaving a WM_QUIT in the queue. run_until_destroyed is expected to return once its
 * window is destroyed, or at a WM_QUIT, which it also leaves queued. take_quit removes such a
 * leftover quit, so later tests on the same thread do not see it.
 */
#include "ui/win32/message_loop.h"

#include <gtest/gtest.h>

#include "core/events.h"

namespace kevra::testing {
namespace {

// Each CountingWindow constructor resets this to zero.
int handled_messages = 0;

LRESULT CALLBACK count_app_messages(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Only WM_APP is counted. WM_CLOSE falls through to DefWindowProcW, which destroys the window.
    if (message == WM_APP) {
        ++handled_messages;
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

class CountingWindow {
public:
    CountingWindow()
    {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = count_app_messages;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"KevraCountingWindow";
        // From the second window on, registration fails because the class already exists. The
        // result is ignored, and creation still uses the class registered first.
        RegisterClassW(&window_class);
        handle_ = CreateWindowExW(0, L"KevraCountingWindow", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        handled_messages = 0;
    }
    ~CountingWindow() { DestroyWindow(handle_); }
    HWND handle() const { return handle_; }

private:
    HWND handle_;
};

// Takes the queued quit message, if there is one, so that later tests start clean.
bool take_quit(WPARAM& code)
{
    MSG message;
    // The WM_QUIT-to-WM_QUIT filter removes only a quit message and leaves any other message
    // queued.
    if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) == FALSE) {
        return false;
    }
    code = message.wParam;
    return true;
}

TEST(MessageLoopTest, ProcessEventsHandlesWaitingMessagesAndLeavesQuitQueued)
{
    ui::win32::install_event_hooks();
    const CountingWindow window;
    PostMessageW(window.handle(), WM_APP, 0, 0);
    // Putting the quit between two WM_APP messages means a count of 2 shows the loop went past the
    // quit, handled the later message and still left the quit queued.
    PostQuitMessage(7);
    PostMessageW(window.handle(), WM_APP, 0, 0);

    process_events();

    EXPECT_EQ(handled_messages, 2);
    WPARAM code = 0;
    ASSERT_TRUE(take_quit(code));
    EXPECT_EQ(code, 7u);
}

TEST(MessageLoopTest, ProcessEventsReturnsAtOnceWhenNothingWaits)
{
    ui::win32::install_event_hooks();
    const CountingWindow window;
    process_events();
    EXPECT_EQ(handled_messages, 0);
}

TEST(MessageLoopTest, LoopRunsUntilItsWindowIsDestroyed)
{
    const CountingWindow window;
    PostMessageW(window.handle(), WM_APP, 0, 0);
    // The WM_APP comes first and is counted once. The WM_CLOSE then destroys the window through
    // DefWindowProcW, which should end the loop.
    PostMessageW(window.handle(), WM_CLOSE, 0, 0);

    ui::win32::run_until_destroyed(window.handle());

    EXPECT_EQ(handled_messages, 1);
    EXPECT_EQ(IsWindow(window.handle()), FALSE);
    WPARAM code = 0;
    // The procedure never calls PostQuitMessage, so destroying the window must leave no quit
    // behind.
    EXPECT_FALSE(take_quit(code));
}

TEST(MessageLoopTest, QuitEndsTheLoopEarlyAndStaysQueued)
{
    const CountingWindow window;
    // The quit is queued before the loop starts, so the loop should return while the window still
    // exists.
    PostQuitMessage(3);

    ui::win32::run_until_destroyed(window.handle());

    EXPECT_NE(IsWindow(window.handle()), FALSE);
    WPARAM code = 0;
    ASSERT_TRUE(take_quit(code));
    EXPECT_EQ(code, 3u);
}

}  // namespace
}  // namespace kevra::testing
