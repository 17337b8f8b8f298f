#include "ui/console/interrupt.h"

#include <atomic>
#include <csignal>

namespace kevra::ui::console {

namespace {

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

void on_interrupt(int)
{
    requested.store(true);
}

}  // namespace

void catch_interrupt()
{
    struct sigaction action = {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    // The handler runs once: the next SIGINT has its default effect and ends the
    // program. Calls that the signal interrupts go on rather than fail, so that a file
    // being written is finished as if nothing had happened; the run looks at the flag
    // between its short waits.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool interrupt_requested()
{
    return requested.load();
}

}  // namespace kevra::ui::console
