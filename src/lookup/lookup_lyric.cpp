#include "lookup/lookup_lyric.h"

#include "lookup/form_site.h"
#include "lookup/keyword_site.h"
#include "lookup/probe.h"
#include "lookup/source_choice.h"

namespace kevra {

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
