#include "ui/console/interrupt.h"

#include <atomic>

#include <windows.h>

#include "ui/console/command_reference.h"

namespace kevra::ui::console {

namespace {

std::atomic<bool> requested{false};

// Runs on a thread of its own that the system starts for the event. The first Ctrl+C
// or Ctrl+Break is taken; a second one ends the program at once with the status of a
// stop. It is not left to the default handler, whose exit status under Wine is 0, which
// would report the stopped run as a success.
BOOL WINAPI on_control(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    if (requested.exchange(true)) {
        TerminateProcess(GetCurrentProcess(), kExitInterrupted);
    }
    return TRUE;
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
