// The program's event hooks reach Qt's event loop.

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

#include "core/events.h"

namespace kevra {
namespace {

// Queues an event that sets handled when Qt handles it.
void queue_event(bool& handled)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&handled] { handled = true; }, Qt::QueuedConnection);
}

TEST(QtEventHooks, ProcessEventsHandlesTheWaitingEvents)
{
    bool handled = false;
    queue_event(handled);

    process_events();

    EXPECT_TRUE(handled);
}

// Qt cannot be asked whether input waits, so the hook reports it once events have gone
// unhandled for a screen frame; a loop that only ever pumps input then still lets a
// waiting event through.
TEST(QtEventHooks, InputIsReportedOnceEventsHaveWaitedAFrame)
{
    process_events();
    bool handled = false;
    queue_event(handled);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    EXPECT_TRUE(input_waiting());
    pump_input();

    EXPECT_TRUE(handled);
}

}  // namespace
}  // namespace kevra
