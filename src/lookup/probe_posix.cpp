// The echo probe over an ICMP socket. An unprivileged datagram socket is tried first
// (the system allows it to the groups in net.ipv4.ping_group_range), then a raw socket
// (root or CAP_NET_RAW). Every host gets a socket of its own, all echoes leave before
// the first wait, and the wait runs in short slices so the window keeps handling its
// events and an abandoned wait (core/abandon.h) ends within one. A host name is looked
// up on a helper thread, since the system's resolver has no limit that a stop could
// cut short.

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "core/abandon.h"
#include "core/abandonable_call.h"
#include "core/events.h"
#include "lookup/probe.h"

namespace kevra {

namespace {

using Clock = std::chrono::steady_clock;

// The longest the window goes without handling its events while a probe waits, and
// the longest an abandoned probe goes on waiting.
constexpr int kWaitSliceMs = 10;

// Sequence numbers tell this process's echoes apart, also those of nested probes
// that a handler starts while another probe waits.
std::atomic<uint16_t> next_sequence{1};

std::optional<in_addr> look_up_name(const std::string& name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_RAW;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) {
        return std::nullopt;
    }
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

std::optional<in_addr> resolve(const Text& host)
{
    in_addr address{};
    if (inet_aton(host.data(), &address) != 0) {
        return address;
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return call_abandonably([name = host.str()] { return look_up_name(name); }).value_or(std::nullopt);
}

uint16_t checksum(const unsigned char* bytes, std::size_t length)
{
    uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    }
    if (length % 2 != 0) {
        sum += static_cast<uint32_t>(bytes[length - 1] << 8);
    }
    while (sum > 0xFFFF) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<uint16_t>(~sum);
}

// One echo on its own socket, from the request to its reply or failure.
class Echo {
public:
    // Resolves the host and sends the request; a failure leaves the echo done.
    explicit Echo(const Text& host)
    {
        const std::optional<in_addr> address = resolve(host);
        if (!address || !open_socket()) {
            return;
        }
        to_.sin_family = AF_INET;
        to_.sin_addr = *address;
        send_request();
    }

    Echo(const Echo&) = delete;
    Echo& operator=(const Echo&) = delete;
    ~Echo() { give_up(); }

    int fd() const { return fd_; }
    bool waiting() const { return fd_ >= 0 && result_ < 0; }
    int32_t result() const { return result_; }

    // Reads what has arrived: the reply to this request ends the echo, other traffic
    // is passed over.
    void read_arrived()
    {
        unsigned char packet[1500];
        while (waiting()) {
            sockaddr_in from{};
            socklen_t from_length = sizeof from;
            const ssize_t got = recvfrom(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from),
                                         &from_length);
            if (got < 0) {
                // The datagram socket also reports the errors the network sent back
                // for its request (an unreachable host, for one); they end the echo.
                if (errno != EAGAIN && errno != EINTR) {
                    give_up();
                }
                return;
            }
            if (answers_request(packet, static_cast<std::size_t>(got), from)) {
                const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent_);
                result_ = static_cast<int32_t>(elapsed.count());
            }
        }
    }

private:
    void give_up()
    {
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

    bool open_socket()
    {
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ < 0) {
            fd_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
            raw_ = true;
            // A raw socket sees every ICMP message of the host; echo replies are the
            // only ones worth waking for.
            icmp_filter only_replies{~(1U << ICMP_ECHOREPLY)};
            if (fd_ >= 0) {
                setsockopt(fd_, SOL_RAW, ICMP_FILTER, &only_replies, sizeof only_replies);
            }
        }
        return fd_ >= 0;
    }

    void send_request()
    {
        // No payload and no IP options: the header alone, as the Windows probe sends it.
        icmphdr request{};
        request.type = ICMP_ECHO;
        identifier_ = static_cast<uint16_t>(getpid());
        sequence_ = next_sequence++;
        request.un.echo.id = htons(identifier_);
        request.un.echo.sequence = htons(sequence_);
        request.checksum = htons(checksum(reinterpret_cast<const unsigned char*>(&request), sizeof request));
        sent_ = Clock::now();
        if (sendto(fd_, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_) !=
            static_cast<ssize_t>(sizeof request)) {
            give_up();
            return;
        }
        if (!raw_) {
            // The kernel puts the datagram socket's own identifier in the request and
            // hands it only replies that carry it; the sequence number still tells
            // this request's reply from a late one.
            sockaddr_in bound{};
            socklen_t length = sizeof bound;
            getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &length);
            identifier_ = ntohs(bound.sin_port);
        }
    }

    bool answers_request(const unsigned char* packet, std::size_t length, const sockaddr_in& from) const
    {
        if (raw_) {
            // The raw socket hands over the IP header too.
            if (length < sizeof(iphdr)) {
                return false;
            }
            const std::size_t header_length = (packet[0] & 0x0Fu) * 4u;
            if (header_length < sizeof(iphdr) || length < header_length) {
                return false;
            }
            packet += header_length;
            length -= header_length;
        }
        if (length < sizeof(icmphdr) || from.sin_addr.s_addr != to_.sin_addr.s_addr) {
            return false;
        }
        icmphdr reply;
        std::memcpy(&reply, packet, sizeof reply);
        return reply.type == ICMP_ECHOREPLY && reply.code == 0 && ntohs(reply.un.echo.id) == identifier_ &&
               ntohs(reply.un.echo.sequence) == sequence_;
    }

    int fd_ = -1;
    bool raw_ = false;
    sockaddr_in to_{};
    uint16_t identifier_ = 0;
    uint16_t sequence_ = 0;
    Clock::time_point sent_;
    int32_t result_ = -1;
};

}  // namespace

std::vector<int32_t> probe_hosts(std::span<const Text> hosts, int32_t limit_ms)
{
    // Each echo leaves as soon as its host is resolved; the time limit runs from the
    // last one, as name resolution has no limit of its own.
    std::vector<Echo> echoes(hosts.begin(), hosts.end());
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(limit_ms, 0));

    std::vector<pollfd> waiting;
    std::vector<Echo*> waiting_echoes;
    while (true) {
        waiting.clear();
        waiting_echoes.clear();
        for (Echo& echo : echoes) {
            if (echo.waiting()) {
                waiting.push_back({echo.fd(), POLLIN, 0});
                waiting_echoes.push_back(&echo);
            }
        }
        // An abandoned probe's results are never used; -1 keeps a reply that came
        // meanwhile from looking like an answer to them.
        if (waits_abandoned()) {
            return std::vector<int32_t>(echoes.size(), -1);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (waiting.empty() || left <= 0) {
            break;
        }
        const int slice = static_cast<int>(std::min<decltype(left)>(left, kWaitSliceMs));
        if (poll(waiting.data(), waiting.size(), slice) > 0) {
            for (std::size_t i = 0; i < waiting.size(); ++i) {
                if (waiting[i].revents != 0) {
                    waiting_echoes[i]->read_arrived();
                }
            }
        }
        if (std::any_of(echoes.begin(), echoes.end(), [](const Echo& echo) { return echo.waiting(); })) {
            process_events();
        }
    }

    std::vector<int32_t> results;
    results.reserve(echoes.size());
    for (const Echo& echo : echoes) {
        results.push_back(echo.result());
    }
    return results;
}

}  // namespace kevra
