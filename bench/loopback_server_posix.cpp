/*
 * Serves fixed HTTP answers on a loopback port that the kernel picks. The constructor binds and
 * listens, then starts serve on its own thread; serve accepts one connection at a time, and answer
 * reads its request, sends the prepared bytes and closes it, so other clients wait in the listen
 * backlog. The destructor shuts the listener down so that accept fails and the thread can be
 * joined.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

namespace kevra::bench {

namespace {

bool send_all(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL keeps a client that hangs up early from raising SIGPIPE; the send fails
        // instead and the caller stops sending.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string head(int64_t length)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// The request up to its empty line; the benchmarks send GETs, which have no body.
std::string read_request(int socket)
{
    std::string request;
    char buffer[4096];
    // Stops at the empty line, or earlier when the peer closes or recv fails, returning whatever
    // had arrived.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    return request;
}

void answer(int socket, const std::string& page, const std::string& block)
{
    const std::string request = read_request(socket);
    const std::string_view line = std::string_view(request).substr(0, request.find("\r\n"));
    if (line.find(" /page ") != std::string_view::npos) {
        send_all(socket, page);
    } else if (line.find(" /huge ") != std::string_view::npos) {
        bool open = send_all(socket, head(kHugeSize));
        // 100 MiB in 64 KiB blocks is exactly 1,600 sends, so the body matches its Content-Length.
        for (int64_t left = kHugeSize; open && left > 0; left -= static_cast<int64_t>(block.size())) {
            open = send_all(socket, block);
        }
    } else {
        send_all(socket, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
}

}  // namespace

LoopbackServer::LoopbackServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(listener_, 64);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    // The address was zero-filled, so bind asked for port 0 and the kernel's choice is read back
    // through getsockname.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    // Wakes the accept call, which then fails and ends the thread.
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::url(const char* path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::serve()
{
    const std::string page = head(kPageSize) + std::string(kPageSize, 'p');
    const std::string block(64 * 1024, 'h');
    for (;;) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        answer(connection, page, block);
        ::close(connection);
    }
}

}  // namespace kevra::bench
