#pragma once
// The choice between the two lyric sites by how fast each answers an echo.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/text.h"
#include "lookup/lyric_sites.h"

namespace kevra {

// The site that the choice by probe takes for the two probes' round-trip times (-1 for
// a probe that failed): the faster one, the form site when both are equally fast, the
// one that answered when only one did, and the keyword site when neither did.
int32_t choose_source(int32_t keyword_time, int32_t form_time);

// One echo to each host at once, as probe_hosts sends them.
using HostProbe = std::function<std::vector<int32_t>(std::span<const Text> hosts, int32_t limit_ms)>;

// Probes both sites' hosts together, each for at most one second, and returns
// choose_source of their times.
int32_t choose_source_by_probe(const LyricSites& sites, const HostProbe& probe);

// Which lyric services the user asks for ("source" in the settings, --source).
enum class SourceSetting {
    Auto,         // the sites the settings name, then LRCLIB
    Embedded,     // the lyric the song carries in its tags alone
    KeywordSite,  // the keyword site alone
    FormSite,     // the form site alone
    Lrclib,       // LRCLIB alone
};

// One service that a song's lookup can ask.
enum class LyricService {
    KeywordSite,
    FormSite,
    Lrclib,
};

// The services one song's lookup asks, in this order, until one gives a lyric. For
// Auto, a site counts only when its host is named (site_is_named): both named, the one
// that choose_source_by_probe takes; one named, that one; LRCLIB comes after either,
// and alone when neither is named. Only Auto with both sites named sends probes.
std::vector<LyricService> services_to_ask(SourceSetting setting, const LyricSites& sites, const HostProbe& probe);

}  // namespace kevra
