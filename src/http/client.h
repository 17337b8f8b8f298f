#pragma once
// Requests to one service that keep their connections (and TLS sessions) open between
// requests, so that a run of many songs makes few handshakes. Each request handles the
// window's pending events while it waits, within the limits of http/time_limits.h, like
// http_request. "https://" addresses are verified against the system's CA store (peer
// and host name); nothing turns that off. Redirects: at most 10; http -> https and
// https -> https are followed, https -> http is refused (NoAnswer).
//
// Unlike http_request, a Client sends only the header lines it is given (with the
// host and its user agent), runs no cookie pass and looks at the status code.

#include <cstdint>
#include <memory>

#include "core/text.h"
#include "http/response.h"
#include "http/transport.h"

namespace kevra::http {

struct WebAddress;

class Client {
public:
    // Over the given transport, the platform's unless a test hands it another one.
    explicit Client(Text user_agent, std::unique_ptr<Transport> transport = platform_transport());
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // A GET of url ("http://" or "https://" + host[:port] + path?query) with the extra
    // header lines (each ending "\r\n", may be empty); a body longer than body_limit
    // bytes gives Outcome::TooLarge.
    Response get(const Text& url, const Text& extra_headers, int64_t body_limit);

private:
    // Opens the root handle once; false when the platform cannot.
    bool open_root();
    // One hop: a GET of the address, its body read up to body_limit.
    Response exchange(const WebAddress& address, const Text& extra_headers, int64_t body_limit);

    Text user_agent_;
    // The platform's handles, kept open from one request to the next, with the
    // connection to the origin of the latest request.
    std::unique_ptr<Transport> transport_;
    bool root_open_ = false;
};

}  // namespace kevra::http
