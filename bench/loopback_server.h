#pragma once
// A tiny HTTP server on 127.0.0.1 for the HTTP benchmarks. One thread answers one
// connection at a time from prepared bytes, so that the client being measured, not
// the server, sets the pace:
//   /page  a 50 KiB page
//   /huge  a 100 MiB body, sent from one 64 KiB block over and over

#include <cstdint>
#include <string>
#include <thread>

namespace kevra::bench {

inline constexpr int64_t kPageSize = 50 * 1024;
inline constexpr int64_t kHugeSize = 100 * 1024 * 1024;

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT" + path.
    std::string url(const char* path) const;
    int port() const { return port_; }

private:
    void serve();

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace kevra::bench
