#include "http/time_limits.h"

namespace kevra {

namespace {

// Only the user-interface thread starts exchanges, so the setting needs no lock.
constinit HttpTimeLimits limits_in_force;

}  // namespace

void set_http_time_limits(const HttpTimeLimits& limits)
{
    limits_in_force = limits;
}

const HttpTimeLimits& http_time_limits()
{
    return limits_in_force;
}

}  // namespace kevra
