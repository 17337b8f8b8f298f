#include "lookup/lookup_lyric.h"

#include "lookup/form_site.h"
#include "lookup/keyword_site.h"
#include "lookup/probe.h"
#include "lookup/source_choice.h"

namespace kevra {

int32_t choose_source(int32_t keyword_time, int32_t form_time)
{
    if (keyword_time == -1 && form_time == -1) {
        return kSourceKeywordSite;
    }
    if (keyword_time == -1) {
        return kSourceFormSite;
    }
    if (form_time == -1) {
        return kSourceKeywordSite;
    }
    return keyword_time < form_time ? kSourceKeywordSite : kSourceFormSite;
}

int32_t choose_source_by_probe(const LyricSites& sites, const HostProbe& probe)
{
    const Text hosts[] = {site_probe_host(sites.keyword_site), site_probe_host(sites.form_site)};
    const std::vector<int32_t> times = probe(hosts, kChoiceProbeLimitMs);
    return choose_source(times.at(0), times.at(1));
}

Text lookup_lyric(const Text& title, const Text& singer, int32_t source, const LyricSites& sites)
{
    if (source == kSourceByProbe) {
        source = choose_source_by_probe(sites, probe_hosts);
    }
    switch (source) {
    case kSourceKeywordSite:
        return keyword_site_lookup(title, singer, sites.keyword_site);
    case kSourceFormSite:
        return form_site_lookup(title, singer, sites.form_site);
    default:
        return {};
    }
}

}  // namespace kevra
