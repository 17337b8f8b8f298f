#pragma once
// Network waits abandoned from another thread, as a run's stop abandons its workers'
// waits (core/abandon.h), for the tests of every layer that waits.

#include <chrono>
#include <future>
#include <thread>
#include <utility>

#include "core/abandon.h"

namespace kevra::testing {

// How long a test lets a wait run before it raises the flag: long enough that the
// wait has begun (sent its request, or taken its place in a queue).
inline constexpr std::chrono::milliseconds kWaitUnderWay{300};
// How long an abandoned wait may take to end before a test calls it hung. Far beyond
// the slice it should take, so that a busy machine never fails it; far below the time
// limits of a minute that would otherwise end the wait.
inline constexpr std::chrono::seconds kHangBound{5};

// Starts work on a thread of its own that watches flag while it works.
template <typename Work>
auto watching(const AbandonFlag& flag, Work work)
{
    return std::async(std::launch::async, [&flag, work = std::move(work)] {
        const AbandonWatch watch(flag);
        return work();
    });
}

// Lets the waiting begin, raises flag, and says whether the work then ended within
// kHangBound.
template <typename Result>
bool ends_once_abandoned(AbandonFlag& flag, std::future<Result>& working)
{
    std::this_thread::sleep_for(kWaitUnderWay);
    flag = true;
    return working.wait_for(kHangBound) == std::future_status::ready;
}

}  // namespace kevra::testing
