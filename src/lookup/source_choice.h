#pragma once
// Which sources a song's lookup asks, in which order: the one place that decides it.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "lookup/lyric_sites.h"

namespace kevra {

// The source table's names of the sources that take part in the choice.
inline constexpr std::string_view kEmbeddedSource = "embedded";
inline constexpr std::string_view kKeywordSiteSource = "keyword";
inline constexpr std::string_view kFormSiteSource = "form";
inline constexpr std::string_view kLrclibSource = "lrclib";

// The site that the echo choice takes for the two probes' round-trip times (-1 for a
// probe that failed): the faster one, the form site when both are equally fast, the
// one that answered when only one did, and the keyword site when neither did.
std::string_view choose_site(int32_t keyword_time, int32_t form_time);

// One echo to each host at once, as probe_hosts sends them.
using HostProbe = std::function<std::vector<int32_t>(std::span<const Text> hosts, int32_t limit_ms)>;

// Probes both sites' hosts together, each for at most one second, and returns
// choose_site of their times.
std::string_view choose_site_by_probe(const LyricSites& sites, const HostProbe& probe);

// The sources one song's lookup asks, in this order, until one gives a lyric or says
// the song is instrumental. A choice other than "auto" is that source alone. "auto"
// asks the lyric the song carries, then the original sites, of which one counts only
// when its host is named (site_is_named): both named, the one that
// choose_site_by_probe takes; one named, that one; then LRCLIB. Only "auto" with both
// sites named sends probes.
std::vector<std::string_view> sources_to_ask(std::string_view choice, const LyricSites& sites,
                                             const HostProbe& probe);

}  // namespace kevra
