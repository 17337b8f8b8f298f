/*
 * Turns a site lookup function into a lyric source that names the answering site or marks a failed
 * one.
 */
#include "lookup/sources/site_source.h"

#include <utility>

#include "lookup/lyric_sites.h"

namespace kevra {

SiteSource::SiteSource(Text site, SiteLookup lookup) : site_(std::move(site)), lookup_(lookup) {}

Text SiteSource::name() const
{
    return site_probe_host(site_);
}

LyricAnswer SiteSource::find(const SongQuery& song) const
{
    // Each call makes a fresh set of requests, so site_failed reflects only this song's requests,
    // and it is set only when no lyric came back.
    SiteRequests requests;
    LyricAnswer answer;
    answer.lyric = lookup_(remove_all_spaces(song.title), remove_all_spaces(song.singer), site_, requests);
    if (answer.lyric.empty()) {
        answer.site_failed = requests.any_failed();
    } else {
        answer.source = name();
    }
    return answer;
}

}  // namespace kevra
