#pragma once
// The platform's side of HTTP requests: a root handle, and on it one request at a
// time, each on a connection to its host that the transport keeps while the requests
// go to the same place. The exchanges themselves (the header text, the body loop, the
// header block's limit, the cookie pass, following redirects) are portable and live
// in plain_exchange.cpp and client.cpp; a transport only moves bytes, within the
// limits of time_limits.h, and never follows a redirect on its own. WinINet serves on Windows
// (transport_wininet.cpp), libcurl elsewhere (transport_curl.cpp); the tests have one
// in memory.
//
// http_request makes a new transport for each request; a Client (client.h) keeps one
// over many, so that the platform keeps its connections and TLS sessions.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/bytes.h"
#include "core/text.h"
#include "http/web_address.h"

namespace kevra {

inline constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

class Transport {
public:
    // read's answer when no body byte has come yet but the response is still on its
    // way; the caller handles pending events and reads again.
    static constexpr int32_t kStillWaiting = -1;
    // read's answer when a time limit passed: the response, or the rest of it, is not
    // coming, and what did come must not be taken for the whole.
    static constexpr int32_t kGaveUp = -2;

    Transport() = default;
    // Closes what is open: the request, the connection, then the root handle.
    virtual ~Transport() = default;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // The root handle, carrying the user agent; an empty proxy means a direct
    // connection, otherwise it names an HTTP proxy as host:port.
    virtual bool open_root(const Text& proxy, const Text& user_agent) = 0;
    // A request for the address's path (it goes out whole, from "#" on too) on a
    // connection to its host, port and scheme; port 0 stands for the scheme's default
    // port. A secure connection speaks TLS and verifies the server's certificate
    // against the system's CA store, its chain and its name; a server that fails that
    // check gives no response. An empty verb is GET; any other is sent as it stands.
    virtual bool open_request(const http::WebAddress& address, const Text& verb) = 0;
    // Starts sending the request line, the header text as it stands, the host, the user
    // agent and the cookies stored for the host, then the body (none when it is empty).
    // It returns at once; the reads that follow wait for the sending to end.
    virtual void send(const Text& headers, const Text& body) = 0;
    // Puts up to buffer's length of body bytes into buffer and returns their count; 0
    // at the end of the body and after any failure but a time limit, or kStillWaiting,
    // or kGaveUp. Every byte that arrived before a failure is handed over before the
    // failure is answered. It never waits longer than a short slice, so that the
    // caller can handle the window's events between reads.
    virtual int32_t read(ByteSet& buffer) = 0;
    // The body length the response announced, or -1 when it announced none. Known
    // once a read has delivered body bytes.
    virtual int64_t announced_length() = 0;
    // True once the body has ended as the response framed it (its announced length,
    // its last chunk or the end of the connection); false after a failure or a time
    // limit ended it early.
    virtual bool body_complete() = 0;
    // The status line and every header line of the response, each followed by "\r\n",
    // then one more "\r\n"; empty when no response came.
    virtual Text header_block() = 0;
    // Releases the request, if open; the connection stays for the next one.
    virtual void close_request() = 0;
    // Stores a cookie for url, "http://" + host, in the platform's store, which
    // outlives every handle, so that later requests to that host send it. An empty
    // name stores a cookie without one; data is the value with any attributes, as a
    // response sent it.
    virtual void store_cookie(const Text& url, const Text& name, const Text& data) = 0;
};

// The platform's transport, nothing open yet.
std::unique_ptr<Transport> platform_transport();

// Makes a new transport with nothing open: platform_transport, or a test's own.
using TransportMaker = std::function<std::unique_ptr<Transport>()>;

}  // namespace kevra
