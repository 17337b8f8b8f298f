#pragma once
// The longest time between two passes of process_events while a call waits, as the
// event-gap programs measure it: from the end of one pass to the end of the next, so
// that a pass that paints for long counts with the wait before it. The time before the
// first pass and after the last counts too. The call is made several times and the
// worst run counts, since a busy machine can only make the figure worse.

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

// The hooks in place before the measuring, a window's or none, which each pass calls.
inline EventHooks measured_hooks;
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

inline void timed_pass()
{
    if (measured_hooks.process_events != nullptr) {
        measured_hooks.process_events();
    }
    note_pass();
}

}  // namespace event_gaps_detail

// Makes call runs times on this thread, with the installed event hooks (a window's, or
// none) wrapped so that each pass is timed.
template <typename Call>
EventGaps measure_event_gaps(int runs, Call&& call)
{
    namespace detail = event_gaps_detail;
    detail::measured_hooks = installed_event_hooks();
    set_event_hooks({&detail::timed_pass, detail::measured_hooks.input_waiting});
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
    set_event_hooks(detail::measured_hooks);
    return worst;
}

}  // namespace kevra
