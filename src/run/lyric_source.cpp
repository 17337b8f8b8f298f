#include "run/lyric_source.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "http/client.h"
#include "lookup/lrclib.h"
#include "lookup/probe.h"

namespace kevra {

namespace {

// LRCLIB's name in the log.
constexpr const char* kLrclibName = "LRCLIB";

LyricAnswer ask_original_site(const SongQuery& song, int32_t source, const LyricSites& sites)
{
    LyricAnswer answer = lookup_lyric(remove_all_spaces(song.title), remove_all_spaces(song.singer), source, sites);
    if (!answer.lyric.empty()) {
        answer.source = source == kSourceKeywordSite ? sites.keyword_site : sites.form_site;
    }
    return answer;
}

LyricAnswer ask(LyricService service, const SongQuery& song, const Settings& settings, http::Client& client)
{
    switch (service) {
    case LyricService::KeywordSite:
        return ask_original_site(song, kSourceKeywordSite, settings.sites);
    case LyricService::FormSite:
        return ask_original_site(song, kSourceFormSite, settings.sites);
    case LyricService::Lrclib:
        break;
    }
    LyricAnswer answer = lookup_lrclib({song.title, song.singer, song.length_seconds}, client, settings.lrclib_url);
    if (!answer.lyric.empty() || answer.instrumental) {
        answer.source = kLrclibName;
    }
    return answer;
}

// The LRCLIB clients of one source. A client serves one call at a time, so each call
// in flight takes a client of its own and gives it back when it ends: connections are
// kept from song to song, and there are never more clients than calls at once.
class ClientPool {
public:
    // A client taken from the pool for as long as it lives.
    class Lease {
    public:
        Lease(ClientPool& pool, std::unique_ptr<http::Client> client) : pool_(pool), client_(std::move(client)) {}
        ~Lease() { pool_.give_back(std::move(client_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        http::Client& client() { return *client_; }

    private:
        ClientPool& pool_;
        std::unique_ptr<http::Client> client_;
    };

    Lease take()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<http::Client> client = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(client));
            }
        }
        return Lease(*this, std::make_unique<http::Client>(lrclib_client_name()));
    }

private:
    void give_back(std::unique_ptr<http::Client> client)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(client));
    }

    std::mutex mutex_;
    // The most recently used last, so that a lone caller keeps getting the client
    // whose connection is open.
    std::vector<std::unique_ptr<http::Client>> idle_;
};

}  // namespace

LyricSource lyric_source(const Settings& settings)
{
    // Clients for the source's whole life, so that their connections and TLS sessions
    // serve song after song.
    auto clients = std::make_shared<ClientPool>();
    return [settings, clients](const SongQuery& song) {
        ClientPool::Lease lease = clients->take();
        bool any_failed = false;
        for (const LyricService service : services_to_ask(settings.source, settings.sites, probe_hosts)) {
            LyricAnswer answer = ask(service, song, settings, lease.client());
            if (!answer.lyric.empty() || answer.instrumental) {
                return answer;
            }
            any_failed = any_failed || answer.site_failed;
        }
        LyricAnswer nothing;
        nothing.site_failed = any_failed;
        return nothing;
    };
}

}  // namespace kevra
