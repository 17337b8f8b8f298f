/*
 * Probes one host as a one-element span of hosts.
 */
#include "lookup/probe.h"

namespace kevra {

int32_t probe_host(const Text& host, int32_t limit_ms)
{
    return probe_hosts(std::span<const Text>(&host, 1), limit_ms).front();
}

}  // namespace kevra
