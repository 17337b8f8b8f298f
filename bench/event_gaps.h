#pragma once
// The longest time between two passes of process_events while a call waits, as the
// event-gap programs measure it. The time before the first pass and after the last
// counts too. The call is made several times and the worst run counts, since a busy
// machine can only make the figure worse.

#include <algorithm>
#include <chrono>

#include "core/events.h"

namespace kevra {

// The goal for the longest gap.
inline constexpr double kMostEventGapMs = 50;

struct EventGaps {
    double longest_ms = 0;
    int fewest_passes = 0;  // how many passes the call made at the least
};

namespace event_gaps_detail {

using Clock = std::chrono::steady_clock;

inline Clock::time_point last_pass;
inline double longest_ms = 0;
inline int passes = 0;

inline void note_pass()
{
    const Clock::time_point now = Clock::now();
    longest_ms = std::max(longest_ms, std::chrono::duration<double, std::milli>(now - last_pass).count());
    last_pass = now;
    ++passes;
}

}  // namespace event_gaps_detail

// Makes call runs times on this thread, with the event hook counting its passes.
template <typename Call>
EventGaps measure_event_gaps(int runs, Call&& call)
{
    namespace detail = event_gaps_detail;
    set_event_hooks({&detail::note_pass, nullptr});
    EventGaps worst;
    for (int run = 0; run < runs; ++run) {
        detail::longest_ms = 0;
        detail::passes = 0;
        detail::last_pass = detail::Clock::now();
        call();
        detail::note_pass();
        worst.longest_ms = std::max(worst.longest_ms, detail::longest_ms);
        worst.fewest_passes = run == 0 ? detail::passes : std::min(worst.fewest_passes, detail::passes);
    }
    set_event_hooks({});
    return worst;
}

}  // namespace kevra
