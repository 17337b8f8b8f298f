#pragma once
// The echo probe: how long one ICMP echo to a host takes to come back.

#include <cstdint>
#include <span>
#include <vector>

#include "core/text.h"

namespace kevra {

inline constexpr int32_t kDefaultProbeLimitMs = 10000;

// The round-trip time in whole milliseconds of one echo to host, a dotted IPv4 address
// or a host name, waiting at most limit_ms; -1 for every failure.
int32_t probe_host(const Text& host, int32_t limit_ms = kDefaultProbeLimitMs);

// One echo to each host, all sent at once and awaited together, so that probing
// several hosts costs one time limit, not one each. While they wait the window keeps
// handling its events. The result holds one time (or -1) per host, in order.
std::vector<int32_t> probe_hosts(std::span<const Text> hosts, int32_t limit_ms);

}  // namespace kevra
