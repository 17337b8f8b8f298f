#include "http/time_limits.h"

#include <mutex>

namespace kevra {

namespace {

// Every exchange reads the limits, from whichever thread makes it, so they are read
// and set under a lock: a reader sees one whole setting, never half of two.
std::mutex limits_lock;
constinit HttpTimeLimits limits_in_force;

}  // namespace

void set_http_time_limits(const HttpTimeLimits& limits)
{
    const std::lock_guard<std::mutex> lock(limits_lock);
    limits_in_force = limits;
}

HttpTimeLimits http_time_limits()
{
    const std::lock_guard<std::mutex> lock(limits_lock);
    return limits_in_force;
}

}  // namespace kevra
