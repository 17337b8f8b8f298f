/*
 * Resolves a probe source to a site, then asks that site through a fresh SiteRequests that records
 * whether any of its requests failed.
 */
#include "lookup/lookup_lyric.h"

#include <utility>

#include "lookup/form_site.h"
#include "lookup/keyword_site.h"
#include "lookup/probe.h"
#include "lookup/source_choice.h"

namespace kevra {

namespace {

Text ask_site(const Text& title, const Text& singer, int32_t source, const LyricSites& sites,
              SiteRequests& requests)
{
    switch (source) {
    case kSourceKeywordSite:
        return keyword_site_lookup(title, singer, sites.keyword_site, requests);
    case kSourceFormSite:
        return form_site_lookup(title, singer, sites.form_site, requests);
    // Any other number asks no site: empty lyric, no failure.
    default:
        return {};
    }
}

}  // namespace

LyricAnswer lookup_lyric(const Text& title, const Text& singer, int32_t source, const LyricSites& sites)
{
    if (source == kSourceByProbe) {
        source = choose_source_by_probe(sites, probe_hosts);
    }
    SiteRequests requests;
    Text lyric = ask_site(title, singer, source, sites, requests);
    // A lyric found despite a failed request still counts, so failure is reported only with an
    // empty lyric.
    const bool site_failed = lyric.empty() && requests.any_failed();
    return {.lyric = std::move(lyric), .site_failed = site_failed};
}

}  // namespace kevra
