#include "ui/win32/message_loop.h"

#include "core/events.h"

namespace kevra::ui::win32 {

namespace {

// Keyboard messages go through the dialog manager of their top-level window first,
// so that Tab and the arrow keys move between controls as in any dialog.
void dispatch(MSG& message)
{
    HWND top_level = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (top_level != nullptr && IsDialogMessageW(top_level, &message) != FALSE) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void requeue_quit(const MSG& quit) { PostQuitMessage(static_cast<int>(quit.wParam)); }

}  // namespace

void run_until_destroyed(HWND window)
{
    MSG message;
    while (IsWindow(window) != FALSE) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) {
            return;
        }
        if (got == 0) {
            requeue_quit(message);
            return;
        }
        dispatch(message);
    }
}

void process_pending_messages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) {
            requeue_quit(message);
            return;
        }
        dispatch(message);
    }
}

void install_event_hooks()
{
    set_event_hooks({
        .process_events = process_pending_messages,
        .input_waiting = [] { return GetInputState() != FALSE; },
    });
}

}  // namespace kevra::ui::win32
