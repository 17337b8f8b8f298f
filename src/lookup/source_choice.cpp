/*
 * Picks the services a song's lookup asks, in order: a fixed choice alone, or for auto the
 * embedded lyric, at most one site, then LRCLIB. A probe decides the site only when both sites are
 * named.
 */
#include "lookup/source_choice.h"

#include "lookup/source_settings.h"

namespace kevra {

namespace {

// How long each probe of the choice waits for its echo.
constexpr int32_t kChoiceProbeLimitMs = 1000;

}  // namespace

// -1 marks a failed probe. For example, 30 and 30 gives the form site, 25 and 40 the keyword site,
// and -1 and 40 the form site.
std::string_view choose_site(int32_t keyword_time, int32_t form_time)
{
    if (keyword_time == -1 && form_time == -1) {
        return kKeywordSiteSource;
    }
    if (keyword_time == -1) {
        return kFormSiteSource;
    }
    if (form_time == -1) {
        return kKeywordSiteSource;
    }
    return keyword_time < form_time ? kKeywordSiteSource : kFormSiteSource;
}

std::string_view choose_site_by_probe(const LyricSites& sites, const HostProbe& probe)
{
    const Text hosts[] = {site_probe_host(sites.keyword_site), site_probe_host(sites.form_site)};
    // The times come back in the hosts' order, so index 0 is the keyword site; fewer than two
    // times makes at() throw std::out_of_range.
    const std::vector<int32_t> times = probe(hosts, kChoiceProbeLimitMs);
    return choose_site(times.at(0), times.at(1));
}

std::vector<std::string_view> sources_to_ask(std::string_view choice, const LyricSites& sites,
                                             const HostProbe& probe)
{
    if (choice != kAutoSources) {
        return {choice};
    }
    std::vector<std::string_view> sources = {kEmbeddedSource};
    const bool keyword_named = site_is_named(sites.keyword_site);
    const bool form_named = site_is_named(sites.form_site);
    if (keyword_named && form_named) {
        sources.push_back(choose_site_by_probe(sites, probe));
    } else if (keyword_named) {
        sources.push_back(kKeywordSiteSource);
    } else if (form_named) {
        sources.push_back(kFormSiteSource);
    }
    sources.push_back(kLrclibSource);
    return sources;
}

}  // namespace kevra
