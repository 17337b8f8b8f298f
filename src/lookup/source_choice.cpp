#include "lookup/source_choice.h"

#include "lookup/lookup_lyric.h"

namespace kevra {

namespace {

// How long each probe of the choice waits for its echo.
constexpr int32_t kChoiceProbeLimitMs = 1000;

}  // namespace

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

std::vector<LyricService> services_to_ask(SourceSetting setting, const LyricSites& sites, const HostProbe& probe)
{
    switch (setting) {
    case SourceSetting::KeywordSite:
        return {LyricService::KeywordSite};
    case SourceSetting::FormSite:
        return {LyricService::FormSite};
    case SourceSetting::Lrclib:
        return {LyricService::Lrclib};
    case SourceSetting::Auto:
        break;
    }
    const bool keyword_named = site_is_named(sites.keyword_site);
    const bool form_named = site_is_named(sites.form_site);
    if (keyword_named && form_named) {
        const bool keyword_chosen = choose_source_by_probe(sites, probe) == kSourceKeywordSite;
        return {keyword_chosen ? LyricService::KeywordSite : LyricService::FormSite, LyricService::Lrclib};
    }
    if (keyword_named) {
        return {LyricService::KeywordSite, LyricService::Lrclib};
    }
    if (form_named) {
        return {LyricService::FormSite, LyricService::Lrclib};
    }
    return {LyricService::Lrclib};
}

}  // namespace kevra
