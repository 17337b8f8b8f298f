#pragma once
// The choice between the two lyric sites by how fast each answers an echo.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/text.h"
#include "lookup/lyric_sites.h"

namespace kevra {

// One echo to each host at once, as probe_hosts sends them.
using HostProbe = std::function<std::vector<int32_t>(std::span<const Text> hosts, int32_t limit_ms)>;

// Probes both sites' hosts together, each with the choice's time limit, and returns
// choose_source of their times.
int32_t choose_source_by_probe(const LyricSites& sites, const HostProbe& probe);

}  // namespace kevra
