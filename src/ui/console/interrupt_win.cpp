#include "ui/console/interrupt.h"

#include <atomic>

#include <windows.h>

namespace kevra::ui::console {

namespace {

std::atomic<bool> requested{false};

// Runs on a thread of its own that the system starts for the event. The first Ctrl+C
// or Ctrl+Break is taken; a second one is left to the default handler, which ends the
// program.
BOOL WINAPI on_control(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    return requested.exchange(true) ? FALSE : TRUE;
}

}  // namespace

void catch_interrupt()
{
    SetConsoleCtrlHandler(on_control, TRUE);
}

bool interrupt_requested()
{
    return requested.load();
}

}  // namespace kevra::ui::console
