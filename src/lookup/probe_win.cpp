// Placeholder: the echo probe is being written.
#include "lookup/probe.h"

namespace kevra {

std::vector<int32_t> probe_hosts(std::span<const Text> hosts, int32_t)
{
    return std::vector<int32_t>(hosts.size(), -1);
}

}  // namespace kevra
