/*
 * Builds the per-song lyric source: it asks the services the settings choose, in order, through
 * one shared HTTP client, and returns the first answer with a lyric or marked instrumental, else
 * an empty answer noting whether any service failed.
 */
#include "batch/lyric_source.h"

#include <memory>
#include <utility>

#include "http/client.h"
#include "lookup/lrclib.h"
#include "lookup/probe.h"

namespace kevra {

namespace {

// LRCLIB's name in the log.
constexpr const char* kLrclibName = "LRCLIB";

// The sites are asked with every space removed from the title and the singer; the site's name is
// credited only when a lyric came.
LyricAnswer ask_original_site(const SongQuery& song, int32_t source, const LyricSites& sites)
{
    LyricAnswer answer = lookup_lyric(remove_all_spaces(song.title), remove_all_spaces(song.singer), source, sites);
    if (!answer.lyric.empty()) {
        answer.source = source == kSourceKeywordSite ? sites.keyword_site : sites.form_site;
    }
    return answer;
}

LyricAnswer ask(LyricService service, const SongQuery& song, const LyricSettings& settings, http::Client& client)
{
    switch (service) {
    case LyricService::KeywordSite:
        return ask_original_site(song, kSourceKeywordSite, settings.sites);
    case LyricService::FormSite:
        return ask_original_site(song, kSourceFormSite, settings.sites);
    case LyricService::Lrclib:
        break;
    }
    // LRCLIB gets the title and singer unchanged, plus the length; an instrumental answer is
    // credited too.
    LyricAnswer answer = lookup_lrclib({song.title, song.singer, song.length_seconds}, client, settings.lrclib_url);
    if (!answer.lyric.empty() || answer.instrumental) {
        answer.source = kLrclibName;
    }
    return answer;
}

}  // namespace

LyricSource lyric_source(const LyricSettings& settings)
{
    // One client for the source's whole life, so that its connection and TLS session
    // serve song after song.
    auto client = std::make_shared<http::Client>(lrclib_client_name());
    // The settings are copied into the function and the client is shared with it, so both stay
    // alive after the caller's settings go.
    return [settings, client](const SongQuery& song) {
        bool any_failed = false;
        for (const LyricService service : services_to_ask(settings.source, settings.sites, probe_hosts)) {
            LyricAnswer answer = ask(service, song, settings, *client);
            if (!answer.lyric.empty() || answer.instrumental) {
                return answer;
            }
            // A failure is noted, but the next service is still asked.
            any_failed = any_failed || answer.site_failed;
        }
        LyricAnswer nothing;
        nothing.site_failed = any_failed;
        return nothing;
    };
}

}  // namespace kevra
