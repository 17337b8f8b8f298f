/*
 * Serves HTTPS on a loopback port that the system picks. The constructor loads the PEM chain and
 * key into an OpenSSL context, binds and listens, and then starts a thread that runs serve. serve
 * accepts one connection at a time, completes its TLS handshake and counts it, then hands the
 * connection to serve_connection, which answers requests until the client closes it or a write
 * fails. The destructor shuts the listener down so that accept fails and the thread returns before
 * the context is freed; handshakes_ is atomic because the serving thread adds to it while the
 * owner reads it.
 */
#include "tls_loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

namespace kevra::bench {

namespace {

// Loops until every byte is written, dropping from the view what each SSL_write reports as sent; a
// return of zero or less gives false, and the caller then drops the connection.
bool send_all(SSL* tls, std::string_view bytes)
{
    while (!bytes.empty()) {
        const int sent = SSL_write(tls, bytes.data(), static_cast<int>(bytes.size()));
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// An LRCLIB record of kServicePageSize bytes: a synced lyric of 60 lines, padded with
// spaces after the JSON to the size.
std::string lrclib_record()
{
    std::string lyric;
    for (int line = 0; line < 60; ++line) {
        // line % 50 keeps the seconds between 10 and 59, always two digits; the doubled backslash
        // puts the JSON escape \n into the text, not a real newline.
        lyric += "[00:" + std::to_string(10 + line % 50) + ".00]a line of the song, sung once more\\n";
    }
    std::string record = R"({"id":1,"trackName":"Song","artistName":"Singer","albumName":"Album","duration":233.0,)"
                         R"("instrumental":false,"plainLyrics":null,"syncedLyrics":")" +
                         lyric + "\"}";
    // The body is fixed at exactly kServicePageSize bytes so that it matches the Content-Length
    // below; the padding spaces follow the closing brace, where JSON allows whitespace.
    record.resize(static_cast<std::size_t>(kServicePageSize), ' ');
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(kServicePageSize) +
           "\r\n\r\n" + record;
}

// Answers each request on the connection, GETs without a body, until the client
// closes it.
void serve_connection(SSL* tls, const std::string& page)
{
    // Built once, on the first connection, and shared by all later ones.
    static const std::string record = lrclib_record();
    std::string pending;
    char buffer[4096];
    for (;;) {
        // Requests are taken to have no body, so each one ends at its blank line; bytes past it
        // belong to the next request and stay in pending.
        const std::size_t end = pending.find("\r\n\r\n");
        if (end == std::string::npos) {
            const int got = SSL_read(tls, buffer, sizeof buffer);
            if (got <= 0) {
                return;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        // The request line runs up to the first CRLF; only that line decides the answer.
        const std::string_view line = std::string_view(pending).substr(0, pending.find("\r\n"));
        bool sent = false;
        // The spaces on both sides match the path /page exactly, whatever the method.
        if (line.find(" /page ") != std::string_view::npos) {
            sent = send_all(tls, page);
        } else if (line.starts_with("GET /api/get?")) {
            sent = send_all(tls, record);
        } else {
            sent = send_all(tls, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        }
        if (!sent) {
            return;
        }
        // Drops the request through its blank line, so the next pass sees the next pipelined
        // request or reads more.
        pending.erase(0, end + 4);
    }
}

}  // namespace

TlsLoopbackServer::TlsLoopbackServer(const std::string& chain_file, const std::string& key_file)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_chain_file(context, chain_file.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(context);
        return;
    }
    context_ = context;
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The zeroed port asks the system for a free one, which getsockname reads back below.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(listener_, 64);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // Started last, so that the thread sees port_ and the listener already set.
    thread_ = std::thread([this] { serve(); });
}

TlsLoopbackServer::~TlsLoopbackServer()
{
    if (context_ == nullptr) {
        return;
    }
    // Wakes the accept call, which then fails and ends the thread.
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string TlsLoopbackServer::url(const char* path) const
{
    return "https://localhost:" + std::to_string(port_) + path;
}

void TlsLoopbackServer::serve()
{
    // Built once for each serve call and reused for every /page request on every connection.
    const std::string page = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kServicePageSize) + "\r\n\r\n" +
                             std::string(kServicePageSize, 'p');
    for (;;) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        // The head and the body go out in one write, but a client's request may come
        // in pieces; no delayed acknowledgement should stand between them.
        const int on = 1;
        ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        SSL* tls = SSL_new(static_cast<SSL_CTX*>(context_));
        SSL_set_fd(tls, connection);
        // A failed handshake is not counted, but its SSL object and socket are still freed below.
        if (SSL_accept(tls) == 1) {
            ++handshakes_;
            serve_connection(tls, page);
        }
        SSL_free(tls);
        ::close(connection);
    }
}

}  // namespace kevra::bench
