#pragma once
// A tiny HTTPS server on 127.0.0.1 for the Client benchmark. One thread serves one
// connection at a time from prepared bytes and keeps it open for as many requests as
// the client sends, so that the client being measured, not the server, sets the pace;
// it counts its TLS handshakes.
//   /page      an 8 KiB page, about the size of a lyric service's answer with a synced lyric
//   /api/get?  an LRCLIB record of the same size, whatever the query: JSON with a synced
//              lyric of 60 lines

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace kevra::bench {

inline constexpr int64_t kServicePageSize = 8 * 1024;

class TlsLoopbackServer {
public:
    // The certificate chain and key (PEM files) it presents.
    TlsLoopbackServer(const std::string& chain_file, const std::string& key_file);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    // False when the certificate or key could not be loaded.
    bool ready() const { return context_ != nullptr; }
    // "https://localhost:PORT" + path: the certificate names the host.
    std::string url(const char* path) const;
    int handshakes() const { return handshakes_; }

private:
    void serve();

    void* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> handshakes_ = 0;
    std::thread thread_;
};

}  // namespace kevra::bench
