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
//
// A Client belongs to one thread at a time; several threads use one each. Each request
// (each hop of a redirect) holds one of its host's slots (host_slots.h) while it is in
// flight, so that no more than four requests to one host are under way in the whole
// process, exchanges of http_request included; a request waits for a free slot. Every
// wait, for a slot or for the network, ends within a short slice once the calling
// thread's waits are abandoned (core/abandon.h), as Outcome::NoAnswer; the Client then
// drops its connection, and its next request opens a new one.

#include <cstdint>
#include <memory>

#include "core/text.h"
#include "http/response.h"
#include "http/transport.h"

namespace kevra::http {

struct WebAddress;

class Client {
public:
    // Over the transports make_transport makes, the platform's unless a test hands it
    // another maker; it makes one for its first request and a new one after it dropped
    // its connection.
    explicit Client(Text user_agent, TransportMaker make_transport = platform_transport);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // A GET of url ("http://" or "https://" + host[:port] + path?query) with the extra
    // header lines (each ending "\r\n", may be empty); a body longer than body_limit
    // bytes gives Outcome::TooLarge.
    Response get(const Text& url, const Text& extra_headers, int64_t body_limit);

private:
    // Makes the transport and opens its root handle once; false when the platform
    // cannot.
    bool open_root();
    // Closes every handle, so that the next request opens the root handle and its
    // connection afresh, on a new transport.
    void drop_connection();
    // One hop: a GET of the address, its body read up to body_limit.
    Response exchange(const WebAddress& address, const Text& extra_headers, int64_t body_limit);

    Text user_agent_;
    TransportMaker make_transport_;
    // The platform's handles, kept open from one request to the next, with the
    // connection to the origin of the latest request; none before the first request
    // and after a dropped connection.
    std::unique_ptr<Transport> transport_;
    bool root_open_ = false;
};

}  // namespace kevra::http
