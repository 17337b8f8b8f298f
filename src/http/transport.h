#pragma once
// The platform's side of one HTTP request: a root handle, a connection and a request,
// each opened by its own step, so that http_request decides what is closed when. The
// exchange itself (the header text, the body loop, the header block's limit, the
// cookie pass, following redirects) is portable and lives in http_request.cpp; the
// platform only moves bytes, within the limits of time_limits.h, and never follows a
// redirect on its own. WinINet serves on Windows (transport_wininet.cpp), libcurl
// elsewhere (transport_curl.cpp).
//
// A Client (client.h) keeps the root handle, and the connection while it goes to the
// same origin, open over many requests, so that the platform keeps its connections
// and TLS sessions; a request opened after another one has ended starts afresh.

#include <cstdint>
#include <memory>

#include "core/bytes.h"
#include "core/text.h"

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

    Transport();
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // The root handle, carrying the user agent; an empty proxy means a direct
    // connection, otherwise it names an HTTP proxy as host:port.
    bool open_root(const Text& proxy, const Text& user_agent = kUserAgent);
    // Port 0 stands for the service's default port. A secure connection speaks TLS and
    // verifies the server's certificate against the system's CA store, its chain and
    // its name; a server that fails that check gives no response.
    bool connect(const Text& host, int32_t port, bool secure = false);
    // An empty verb is GET; any other is sent as it stands. The path goes out whole,
    // from "#" on too.
    bool open_request(const Text& verb, const Text& path);
    // Starts sending the request line, the header text as it stands, the host, the user
    // agent and the cookies stored for the host, then the body (none when it is empty).
    // It returns at once; the reads that follow wait for the sending to end.
    void send(const Text& headers, const Text& body);
    // Puts up to buffer's length of body bytes into buffer and returns their count; 0
    // at the end of the body and after any failure but a time limit, or kStillWaiting,
    // or kGaveUp. Every byte that arrived before a failure is handed over before the
    // failure is answered. It never waits longer than a short slice, so that the
    // caller can handle the window's events between reads.
    int32_t read(ByteSet& buffer);
    // The body length the response announced, or -1 when it announced none. Known
    // once a read has delivered body bytes.
    int64_t announced_length();
    // True once the body has ended as the response framed it (its announced length,
    // its last chunk or the end of the connection); false after a failure or a time
    // limit ended it early.
    bool body_complete();
    // The status line and every header line of the response, each followed by "\r\n",
    // then one more "\r\n"; empty when no response came.
    Text header_block();
    // Each close releases its handle, if open; they may come in any order.
    void close_request();
    void close_connection();
    void close_root();

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

// Stores a cookie for url, "http://" + host, so that later requests to that host send
// it. An empty name stores a cookie without one; data is the value with any
// attributes, as a response sent it.
void store_cookie(const Text& url, const Text& name, const Text& data);

}  // namespace kevra
