#pragma once
// How long an exchange waits for the network before it gives up with the failure
// result: to connect, to send the request, and for the next byte of the response
// (silence). The shipped programs keep the defaults; tests shorten them, so that a
// server that never answers costs them seconds instead of minutes.

#include <cstdint>

namespace kevra {

struct HttpTimeLimits {
    int32_t connect_ms = 60'000;
    int32_t send_ms = 60'000;
    int32_t silence_ms = 60'000;
};

// The limits of every exchange that starts after the call; the shipped programs never
// call it. Both are safe to call from any thread.
void set_http_time_limits(const HttpTimeLimits& limits);
HttpTimeLimits http_time_limits();

}  // namespace kevra
