#include "ui/qt/event_hooks.h"

#include <chrono>

#include <QCoreApplication>

#include "core/events.h"

namespace kevra::ui::qt {

namespace {

using Clock = std::chrono::steady_clock;

// Qt cannot tell whether keyboard or mouse input is waiting without handling it: the
// window system's events reach the queue from another thread, and Qt 6 has no query
// for pending events. So input counts as waiting whenever a screen frame's worth of
// time has passed since events were last handled. A long file enumeration then asks
// only the clock per file, and the window still repaints and answers input about 60
// times a second.
constexpr auto kEventInterval = std::chrono::milliseconds(15);

Clock::time_point last_handled;

void handle_events()
{
    QCoreApplication::processEvents();
    last_handled = Clock::now();
}

bool events_due()
{
    return Clock::now() - last_handled >= kEventInterval;
}

}  // namespace

void install_event_hooks()
{
    set_event_hooks({handle_events, events_due});
}

}  // namespace kevra::ui::qt
