// The longest time between two passes of process_events while http_request waits for
// the network, the same program on Linux and (built for Windows) under Wine: a body
// that drips, a server that answers nothing, and one that stops half way through the
// body. The waiting starts at the call and ends at its return, so the time before the
// first pass and after the last counts too (bench/event_gaps.h). Goal: at most 50 ms.
//
// Usage: http_gaps http://127.0.0.1:PORT (the recording site of tests/sites/).
// Exits with 1 when a goal is missed.

#include <cstdio>
#include <string>

#include "event_gaps.h"
#include "http/http_request.h"
#include "http/time_limits.h"

namespace kevra {
namespace {

constexpr int kRuns = 3;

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
    const GapCase cases[] = {
        {"a body that drips, 64 bytes every 50 ms for 2 s", "/drip?pieces=40&size=64&delay_ms=50"},
        {"a server that answers nothing (2 s limit)", "/stall"},
        {"a body that stops half way (2 s limit)", "/stall?send=1000"},
    };
    bool met = true;
    for (const GapCase& c : cases) {
        const EventGaps gaps = measure_event_gaps(kRuns, [&] {
            Text headers;
            Text response_headers;
            http_request(Text(std::string(argv[1]) + c.path), "", "", headers, "", response_headers);
        });
        const bool within = gaps.longest_ms <= kMostEventGapMs;
        met = met && within;
        std::printf("%-50s longest gap %6.1f ms (goal <= %.0f)%s, %d passes or more\n", c.name, gaps.longest_ms,
                    kMostEventGapMs, within ? "" : "  MISSED", gaps.fewest_passes);
    }
    return met ? 0 : 1;
}
