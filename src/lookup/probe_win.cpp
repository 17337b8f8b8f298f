// The echo probe through icmp.dll. The socket library is started when the first probe
// needs it, and icmp.dll is loaded right after its first successful start; both stay
// until the process ends, which releases them: an echo that an abandoned probe left
// behind may still be waiting for its reply while static objects are destroyed.
//
// Each echo is one blocking IcmpSendEcho on a thread of its own, host name look-up
// included, so that every host's echo is in flight together and the probe's own wait
// watches the threads and the window's messages in short slices: an abandoned probe
// (core/abandon.h) returns within one and leaves its echoes to finish alone.
// IcmpSendEcho2 with an event would spare the threads, but Wine 8 frees that call's
// status block when it returns pending and writes it when the reply comes: heap
// corruption that crashed whole runs now and then, in the loader among others.

#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>
#include <icmpapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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
// How much longer than its time limit a probe waits for an echo's thread.
constexpr ULONGLONG kLateEchoMs = 1000;
// A wait watches the message queue beside at most this many threads.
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
        return create_file != nullptr && send_echo != nullptr && close_handle != nullptr;
    }

    decltype(&IcmpCreateFile) create_file = nullptr;
    decltype(&IcmpSendEcho) send_echo = nullptr;
    decltype(&IcmpCloseHandle) close_handle = nullptr;

private:
    void load()
    {
        module_ = LoadLibraryW(L"icmp.dll");
        if (module_ == nullptr) {
            return;
        }
        find(create_file, "IcmpCreateFile");
        find(send_echo, "IcmpSendEcho");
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
std::optional<IPAddr> resolve(const std::string& host)
{
    if (host.empty()) {
        return std::nullopt;
    }
    const unsigned long address = inet_addr(host.c_str());
    if (address != INADDR_NONE) {
        return address;
    }
    const hostent* found = gethostbyname(host.c_str());
    if (found == nullptr || found->h_addrtype != AF_INET || found->h_addr_list[0] == nullptr) {
        return std::nullopt;
    }
    IPAddr first;
    std::memcpy(&first, found->h_addr_list[0], sizeof first);
    return first;
}

// What an echo's thread and the probe share; whichever of them ends last frees it.
struct Echo {
    Echo(IcmpLibrary& library, std::string host, DWORD limit_ms)
        : library(library), host(std::move(host)), limit_ms(limit_ms)
    {
    }

    IcmpLibrary& library;
    const std::string host;
    const DWORD limit_ms;
    std::atomic<int32_t> result{-1};
};

// The round-trip time of one echo into echo->result; -1 stays there for every failure,
// a reply other than an echo answer (an unreachable host, a time-out) included.
DWORD WINAPI send_echo(void* shared)
{
    const std::unique_ptr<std::shared_ptr<Echo>> owner(static_cast<std::shared_ptr<Echo>*>(shared));
    Echo& echo = **owner;
    const std::optional<IPAddr> address = resolve(echo.host);
    if (!address) {
        return 0;
    }
    const HANDLE icmp = echo.library.create_file();
    if (icmp == INVALID_HANDLE_VALUE) {
        return 0;
    }
    // No payload and no IP options.
    char no_data = 0;
    alignas(ICMP_ECHO_REPLY) unsigned char reply[kReplySize] = {};
    if (echo.library.send_echo(icmp, *address, &no_data, 0, nullptr, reply, kReplySize, echo.limit_ms) != 0) {
        ICMP_ECHO_REPLY first;
        std::memcpy(&first, reply, sizeof first);
        if (first.Status == IP_SUCCESS) {
            echo.result = static_cast<int32_t>(first.RoundTripTime);
        }
    }
    echo.library.close_handle(icmp);
    return 0;
}

// An echo and the probe's handle of its thread: nullptr once the thread has ended, or
// when none could start (the echo's result then stays -1).
struct EchoThread {
    std::shared_ptr<Echo> echo;
    HANDLE thread = nullptr;
};

EchoThread start_echo(IcmpLibrary& library, const Text& host, DWORD limit_ms)
{
    EchoThread started{std::make_shared<Echo>(library, host.str(), limit_ms)};
    auto shared = std::make_unique<std::shared_ptr<Echo>>(started.echo);
    started.thread = CreateThread(nullptr, 0, &send_echo, shared.get(), 0, nullptr);
    if (started.thread != nullptr) {
        static_cast<void>(shared.release());
    }
    return started;
}

void close_thread(EchoThread& echo)
{
    CloseHandle(echo.thread);
    echo.thread = nullptr;
}

// The probe's handles of the threads still running; their echoes carry on alone and
// free their own parts when they end.
void close_threads(std::vector<EchoThread>& echoes)
{
    for (EchoThread& echo : echoes) {
        if (echo.thread != nullptr) {
            close_thread(echo);
        }
    }
}

}  // namespace

std::vector<int32_t> probe_hosts(std::span<const Text> hosts, int32_t limit_ms)
{
    IcmpLibrary& library = icmp_library();
    if (!library.ready()) {
        return std::vector<int32_t>(hosts.size(), -1);
    }
    const DWORD limit = static_cast<DWORD>(std::max(limit_ms, 0));
    std::vector<EchoThread> echoes;
    for (const Text& host : hosts) {
        echoes.push_back(start_echo(library, host, limit));
    }

    // Each echo's thread ends with the reply or, at the latest, when the echo's own time
    // limit has passed. The wait still keeps a limit of its own, a little longer, so that
    // an echo that never returns costs a failure, not a probe that waits for ever. A
    // thread's handle stays signalled once it has ended, so threads beyond the first
    // kMostWatched are taken up as earlier ones end.
    const ULONGLONG deadline = GetTickCount64() + limit + kLateEchoMs;
    std::vector<HANDLE> threads;
    std::vector<EchoThread*> watched;
    while (true) {
        threads.clear();
        watched.clear();
        for (EchoThread& echo : echoes) {
            if (echo.thread != nullptr && watched.size() < kMostWatched) {
                threads.push_back(echo.thread);
                watched.push_back(&echo);
            }
        }
        // An abandoned probe's results are never used; -1 keeps a reply that came
        // meanwhile from looking like an answer to them.
        if (waits_abandoned()) {
            close_threads(echoes);
            return std::vector<int32_t>(hosts.size(), -1);
        }
        if (watched.empty() || GetTickCount64() > deadline) {
            break;
        }
        const DWORD count = static_cast<DWORD>(threads.size());
        const DWORD woken = MsgWaitForMultipleObjects(count, threads.data(), FALSE, kWaitSliceMs, QS_ALLINPUT);
        if (woken < WAIT_OBJECT_0 + count) {
            close_thread(*watched[woken - WAIT_OBJECT_0]);
        }
        if (std::any_of(echoes.begin(), echoes.end(), [](const EchoThread& echo) { return echo.thread != nullptr; })) {
            process_events();
        }
    }

    // An echo still running here is a failure (-1).
    std::vector<int32_t> results;
    results.reserve(echoes.size());
    for (const EchoThread& echo : echoes) {
        results.push_back(echo.thread != nullptr ? -1 : echo.echo->result.load());
    }
    close_threads(echoes);
    return results;
}

}  // namespace kevra
