// The program's event hooks reach Qt's event loop.

#include <QCoreApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

#include "core/events.h"

namespace kevra {
namespace {

TEST(QtEventHooks, ProcessEventsHandlesTheWaitingEvents)
{
    bool handled = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);

    process_events();

    EXPECT_TRUE(handled);
}

// Without a way to ask Qt whether input waits, the hook reports it once events have
// gone unhandled for a while; an enumeration that only ever asks must get its turn.
TEST(QtEventHooks, InputCountsAsWaitingOnceEventsHaveWaitedAWhile)
{
    process_events();
    while (!input_waiting()) {
    }
    SUCCEED();
}

}  // namespace
}  // namespace kevra
