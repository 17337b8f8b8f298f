// The longest time between two passes of process_events while http_request waits for
// the network, the same program on Linux and (built for Windows) under Wine: a body
// that drips, a server that answers nothing, and one that stops half way through the
// body. The waiting starts at the call and ends at its return, so the time before the
// first pass and after the last counts too. Goal: at most 50 ms. Each case runs three
// times and the worst run counts, since a busy machine can only make the figure worse.
//
// Usage: http_gaps http://127.0.0.1:PORT (the recording site of tests/sites/).
// Exits with 1 when a goal is missed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/events.h"
#include "http/http_request.h"
#include "http/time_limits.h"

namespace kevra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMostGapMs = 50;
constexpr int kRuns = 3;

Clock::time_point last_pass;
double longest_gap_ms = 0;
int passes = 0;

void note_pass()
{
    const Clock::time_point now = Clock::now();
    longest_gap_ms = std::max(longest_gap_ms, std::chrono::duration<double, std::milli>(now - last_pass).count());
    last_pass = now;
    ++passes;
}

struct GapCase {
    const char* name;
    const char* path;
};

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    using namespace kevra;
    if (argc != 2) {
        std::fprintf(stderr, "usage: http_gaps http://127.0.0.1:PORT\n");
        return 2;
    }
    // A short silence limit, so that the stalled cases end in seconds.
    set_http_time_limits({.connect_ms = 60'000, .send_ms = 60'000, .silence_ms = 2'000});
    set_event_hooks({&note_pass, nullptr});
    const GapCase cases[] = {
        {"a body that drips, 64 bytes every 50 ms for 2 s", "/drip?pieces=40&size=64&delay_ms=50"},
        {"a server that answers nothing (2 s limit)", "/stall"},
        {"a body that stops half way (2 s limit)", "/stall?send=1000"},
    };
    bool met = true;
    for (const GapCase& c : cases) {
        double worst_ms = 0;
        int fewest_passes = 0;
        for (int run = 0; run < kRuns; ++run) {
            Text headers;
            Text response_headers;
            longest_gap_ms = 0;
            passes = 0;
            last_pass = Clock::now();
            http_request(Text(std::string(argv[1]) + c.path), "", "", headers, "", response_headers);
            note_pass();
            worst_ms = std::max(worst_ms, longest_gap_ms);
            fewest_passes = run == 0 ? passes : std::min(fewest_passes, passes);
        }
        const bool within = worst_ms <= kMostGapMs;
        met = met && within;
        std::printf("%-50s longest gap %6.1f ms (goal <= %.0f)%s, %d passes or more\n", c.name, worst_ms, kMostGapMs,
                    within ? "" : "  MISSED", fewest_passes);
    }
    set_event_hooks({});
    return met ? 0 : 1;
}
