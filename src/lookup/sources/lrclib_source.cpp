#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "http/client.h"
#include "lookup/lrclib.h"
#include "lookup/sources/sources.h"

namespace kevra {

namespace {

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

// LRCLIB, asked with the title and singer as written and the song's length. Its
// clients (with their connections and TLS sessions) serve every song of every run
// made with the source.
class LrclibSource : public LyricSource {
public:
    explicit LrclibSource(Text service_url) : service_url_(std::move(service_url)) {}

    Text name() const override { return "LRCLIB"; }

    LyricAnswer find(const SongQuery& song) const override
    {
        ClientPool::Lease lease = clients_.take();
        LyricAnswer answer =
            lookup_lrclib({song.title, song.singer, song.length_seconds}, lease.client(), service_url_);
        if (!answer.lyric.empty() || answer.instrumental) {
            answer.source = name();
        }
        return answer;
    }

private:
    Text service_url_;
    mutable ClientPool clients_;
};

}  // namespace

std::unique_ptr<LyricSource> make_lrclib_source(const SourceSettings& settings)
{
    return std::make_unique<LrclibSource>(settings.lrclib_url);
}

}  // namespace kevra
