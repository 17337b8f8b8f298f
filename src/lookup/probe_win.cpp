// The echo probe through icmp.dll. The socket library is started when the first probe
// needs it, and icmp.dll is loaded right after its first successful start; both stay
// until the process ends, which releases them: an echo that an abandoned probe left
// behind may still be waiting for its reply on a helper thread while static objects
// are destroyed.
//
// IcmpSendEcho blocks its thread until the reply comes or the time limit passes: two
// hosts would cost two limits one after the other, and the window could handle no
// event meanwhile. IcmpSendEcho2 with an event returns at once, so every host's echo
// is in flight together and one wait watches their events and the window's messages,
// in short slices, so that an abandoned wait (core/abandon.h) ends within one. A host
// name lookup is not abandonable here.

#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>
#include <icmpapi.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/abandon.h"
#include "core/events.h"
#include "lookup/probe.h"

namespace kevra {

namespace {

// The longest the window goes without handling its events while a probe waits, and
// the longest an abandoned probe goes on waiting.
constexpr DWORD kWaitSliceMs = 10;
// One reply without data. ICMP_ECHO_REPLY is larger on x86-64 than on 32-bit Windows
// (40 bytes against 28): a fixed 36 bytes, enough there, makes every 64-bit echo fail.
constexpr DWORD kReplySize = sizeof(ICMP_ECHO_REPLY) + 8;
// How much longer than its time limit a probe waits for an echo's event.
constexpr ULONGLONG kLateEventMs = 1000;
// A wait watches the message queue beside at most this many events.
constexpr DWORD kMostWatched = MAXIMUM_WAIT_OBJECTS - 1;

class IcmpLibrary {
public:
    // Starts the socket library, again on every call until a start succeeds; the
    // first success also loads icmp.dll, once for good. False when no echo can go.
    // Probes on several threads may call it at once; the functions it finds are not
    // changed after the call that found them returned.
    bool ready()
    {
        const std::lock_guard<std::mutex> lock(lock_);
        if (!started_) {
            WSADATA data;
            if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
                return false;
            }
            started_ = true;
            load();
        }
        return create_file != nullptr && send_echo != nullptr && parse_replies != nullptr &&
               close_handle != nullptr;
    }

    decltype(&IcmpCreateFile) create_file = nullptr;
    decltype(&IcmpSendEcho2) send_echo = nullptr;
    decltype(&IcmpParseReplies) parse_replies = nullptr;
    decltype(&IcmpCloseHandle) close_handle = nullptr;

private:
    void load()
    {
        module_ = LoadLibraryW(L"icmp.dll");
        if (module_ == nullptr) {
            return;
        }
        find(create_file, "IcmpCreateFile");
        find(send_echo, "IcmpSendEcho2");
        find(parse_replies, "IcmpParseReplies");
        find(close_handle, "IcmpCloseHandle");
    }

    template <typename Function>
    void find(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    std::mutex lock_;
    bool started_ = false;
    HMODULE module_ = nullptr;
};

// Never destroyed: see the top of the file.
IcmpLibrary& icmp_library()
{
    static IcmpLibrary& library = *new IcmpLibrary;
    return library;
}

// The answer that gethostbyname gives each thread is the thread's own.
std::optional<IPAddr> look_up_name(const std::string& name)
{
    const hostent* found = gethostbyname(name.c_str());
    if (found == nullptr || found->h_addrtype != AF_INET || found->h_addr_list[0] == nullptr) {
        return std::nullopt;
    }
    IPAddr first;
    std::memcpy(&first, found->h_addr_list[0], sizeof first);
    return first;
}

std::optional<IPAddr> resolve(const Text& host)
{
    if (host.empty()) {
        return std::nullopt;
    }
    const unsigned long address = inet_addr(host.data());
    if (address != INADDR_NONE) {
        return address;
    }
    // Looked up on the probe's own thread. A helper thread per lookup, left to finish
    // alone when abandoned, is the suspect of two whole-program runs under Wine that
    // hung (not reproduced; threads that start or end take the loader's lock there).
    return look_up_name(host.str());
}

// One echo with its own ICMP handle, event and reply buffer, from the request to its
// reply or failure. The system writes into the buffer until it signals the event, so
// nothing is released while the echo waits.
class Echo {
public:
    Echo(IcmpLibrary& library, const Text& host, DWORD limit_ms) : library_(library)
    {
        const std::optional<IPAddr> address = resolve(host);
        if (!address) {
            return;
        }
        icmp_ = library_.create_file();
        done_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (icmp_ == INVALID_HANDLE_VALUE || done_ == nullptr) {
            return;
        }
        // No payload and no IP options.
        char no_data = 0;
        const DWORD replies = library_.send_echo(icmp_, done_, nullptr, nullptr, *address, &no_data, 0, nullptr,
                                                 reply_, kReplySize, limit_ms);
        if (replies != 0) {
            take_reply();
        } else {
            waiting_ = GetLastError() == ERROR_IO_PENDING;
        }
    }

    Echo(const Echo&) = delete;
    Echo& operator=(const Echo&) = delete;

    ~Echo()
    {
        if (icmp_ != INVALID_HANDLE_VALUE) {
            library_.close_handle(icmp_);
        }
        if (done_ != nullptr) {
            CloseHandle(done_);
        }
    }

    bool waiting() const { return waiting_; }
    HANDLE done_event() const { return done_; }
    int32_t result() const { return result_; }

    // Called once the event is signalled: the reply, or the failure, is in the buffer.
    void take_reply()
    {
        waiting_ = false;
        // A reply other than an echo answer (an unreachable host, a time-out) is a
        // failure, not a round-trip time.
        if (library_.parse_replies(reply_, kReplySize) == 0) {
            return;
        }
        ICMP_ECHO_REPLY first;
        std::memcpy(&first, reply_, sizeof first);
        if (first.Status == IP_SUCCESS) {
            result_ = static_cast<int32_t>(first.RoundTripTime);
        }
    }

private:
    IcmpLibrary& library_;
    HANDLE icmp_ = INVALID_HANDLE_VALUE;
    HANDLE done_ = nullptr;
    alignas(ICMP_ECHO_REPLY) unsigned char reply_[kReplySize] = {};
    bool waiting_ = false;
    int32_t result_ = -1;
};

using Echoes = std::vector<std::unique_ptr<Echo>>;

DWORD WINAPI finish_echoes(void* left)
{
    const std::unique_ptr<Echoes> echoes(static_cast<Echoes*>(left));
    for (const auto& echo : *echoes) {
        WaitForSingleObject(echo->done_event(), INFINITE);
    }
    return 0;
}

// An abandoned probe returns at once, but the system writes each reply into its echo's
// buffer until the echo's event fires, so the echoes still in flight go to a helper
// thread of their own that waits for their events and only then releases them. Each
// event fires at the latest when its echo's time limit has passed, so the helper ends
// within that limit. Should no thread start, the wait happens here instead. Echoes
// that are done are released at once.
void leave_to_finish(Echoes echoes)
{
    std::erase_if(echoes, [](const auto& echo) { return !echo->waiting(); });
    if (echoes.empty()) {
        return;
    }
    auto left = std::make_unique<Echoes>(std::move(echoes));
    if (HANDLE helper = CreateThread(nullptr, 0, &finish_echoes, left.get(), 0, nullptr)) {
        static_cast<void>(left.release());
        CloseHandle(helper);
    } else {
        finish_echoes(left.release());
    }
}

// Probes take turns in the process: once, under Wine, a whole run hung while several
// threads had echoes to a silent host in flight at once (not reproduced since, and not
// seen with one probe at a time). A probe's echoes still go out together.
std::timed_mutex& probe_turn()
{
    static std::timed_mutex turn;
    return turn;
}

// Waits for the probe's turn in short slices; false when the waits are abandoned first.
bool take_turn(std::unique_lock<std::timed_mutex>& turn)
{
    while (!turn.try_lock_for(std::chrono::milliseconds(kWaitSliceMs))) {
        process_events();
        if (waits_abandoned()) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<int32_t> probe_hosts(std::span<const Text> hosts, int32_t limit_ms)
{
    IcmpLibrary& library = icmp_library();
    std::unique_lock<std::timed_mutex> turn(probe_turn(), std::defer_lock);
    if (!library.ready() || !take_turn(turn)) {
        return std::vector<int32_t>(hosts.size(), -1);
    }
    const DWORD limit = static_cast<DWORD>(std::max(limit_ms, 0));
    Echoes echoes;
    for (const Text& host : hosts) {
        echoes.push_back(std::make_unique<Echo>(library, host, limit));
    }

    // Each event is signalled by the reply or, at the latest, when the echo's own time
    // limit has passed. The wait still keeps a limit of its own, a little longer, so
    // that an echo whose event the system never signals costs a failure, not a probe
    // that waits for ever. An event stays signalled once set, so echoes beyond the
    // first kMostWatched are taken up as earlier ones finish.
    const ULONGLONG deadline = GetTickCount64() + limit + kLateEventMs;
    std::vector<HANDLE> events;
    std::vector<Echo*> watched;
    while (true) {
        events.clear();
        watched.clear();
        for (const auto& echo : echoes) {
            if (echo->waiting() && watched.size() < kMostWatched) {
                events.push_back(echo->done_event());
                watched.push_back(echo.get());
            }
        }
        // An abandoned probe's results are never used; -1 keeps a reply that came
        // meanwhile from looking like an answer to them.
        if (waits_abandoned()) {
            leave_to_finish(std::move(echoes));
            return std::vector<int32_t>(hosts.size(), -1);
        }
        if (watched.empty() || GetTickCount64() > deadline) {
            break;
        }
        const DWORD count = static_cast<DWORD>(events.size());
        const DWORD woken = MsgWaitForMultipleObjects(count, events.data(), FALSE, kWaitSliceMs, QS_ALLINPUT);
        if (woken < WAIT_OBJECT_0 + count) {
            watched[woken - WAIT_OBJECT_0]->take_reply();
        }
        if (std::any_of(echoes.begin(), echoes.end(), [](const auto& echo) { return echo->waiting(); })) {
            process_events();
        }
    }

    // An echo still waiting here is a failure (-1).
    std::vector<int32_t> results;
    results.reserve(echoes.size());
    for (const auto& echo : echoes) {
        results.push_back(echo->result());
    }
    leave_to_finish(std::move(echoes));
    return results;
}

}  // namespace kevra
