// The WinINet transport: the root handle, connection and request are WinINet's own,
// opened with the user agent, the reload flag and the arguments the exchange hands
// over. WinINet's calls block, and closing a handle from another thread does not end a
// call that waits, so the two that wait for the network (sending, which connects and
// returns once the response's header lines have come, and reading) run one at a time
// on a worker thread of the transport's own, while read hands control back to the
// exchange every short slice, to handle the window's events and to look whether its
// waits are abandoned. The worker touches nothing but the transport's handles and
// buffers, and only while the exchange's thread waits for it, or after the transport
// handed them over to it for good (see Handles::settle); the exchange's thread runs
// every handler.
//
// A secure request verifies the server's certificate against the system's store, as
// WinINet does unless told to ignore a fault, which nothing here does. A Client keeps
// the root handle open over its requests, and WinINet keeps their connections alive
// behind it.
//
// WinINet follows no redirect here: the exchange follows them itself, so that both
// platforms take the same hops. The time limits are set on the request handle, where
// WinINet honours them.
//
// WinINet's functions may be called from many threads at once, each on its own
// handles; its cookie store, which InternetSetCookieA fills and every request reads, is
// one for the process and keeps its own lock.

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "http/time_limits.h"
#include "http/transport.h"

namespace kevra {

namespace {

// Short enough for the window to stay smooth, long enough not to spin.
constexpr DWORD kWaitSliceMs = 10;
// WinINet's own code for a limit that passed, and the socket's, which a read that
// timed out gives instead.
constexpr DWORD kSocketTimedOut = 10060;

void close_handle(HINTERNET& handle)
{
    if (handle != nullptr) {
        InternetCloseHandle(handle);
        handle = nullptr;
    }
}

void set_limit(HINTERNET handle, DWORD option, int32_t ms)
{
    DWORD value = static_cast<DWORD>(ms);
    InternetSetOptionA(handle, option, &value, sizeof value);
}

struct Handles {
    enum class Call { none, send, read };
    // Where the call on the worker stands: the worker moves it from running to ended,
    // or finds that the transport moved it to handed_over first.
    enum class Phase { running, ended, handed_over };

    HINTERNET root = nullptr;
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
    // Where the connection goes; a request elsewhere makes a new one.
    Text host;
    int32_t port = 0;
    bool secure = false;
    // WinINet answers a header query on a request that was never answered with an
    // empty block of its own; there is no response to take it from.
    bool answered = false;
    bool body_ended = false;
    bool gave_up = false;

    // The call under way on the worker, and what it was given and gave back. The
    // exchange's thread writes them before it wakes the worker and reads them after
    // the worker signalled done; the events order the two threads' accesses.
    Call pending = Call::none;
    std::atomic<Phase> phase{Phase::ended};
    Text headers;
    Text body;
    std::string piece;
    BOOL succeeded = FALSE;
    DWORD error = 0;
    DWORD count = 0;

    HANDLE worker = nullptr;
    HANDLE wake = nullptr;
    HANDLE done = nullptr;
    bool stopping = false;

    void run_pending()
    {
        if (pending == Call::send) {
            succeeded = send_once();
        } else {
            count = 0;
            succeeded = InternetReadFile(request, piece.data(), static_cast<DWORD>(piece.size()), &count);
        }
        error = succeeded ? 0 : GetLastError();
    }

    // Sends the request line, the header lines and the body, then waits for the
    // response's header lines. HttpSendRequest would send the request a second time,
    // on a new connection, when a kept-alive connection it reused ends (reset or
    // closed) before the response comes (measured under Wine); the request split into
    // its sending and its end is sent once, and a response that does not come is a
    // failed request, as it is for libcurl.
    BOOL send_once()
    {
        INTERNET_BUFFERSA buffers{};
        buffers.dwStructSize = sizeof buffers;
        buffers.lpcszHeader = headers.c_str_or_null();
        buffers.dwHeadersLength = static_cast<DWORD>(headers.length());
        // WinINet only reads the body, whatever the type says.
        buffers.lpvBuffer = body.empty() ? nullptr : const_cast<char*>(body.data());
        buffers.dwBufferLength = static_cast<DWORD>(body.length());
        buffers.dwBufferTotal = static_cast<DWORD>(body.length());
        return HttpSendRequestExA(request, &buffers, nullptr, 0, 0) && HttpEndRequestA(request, nullptr, 0, 0);
    }

    static DWORD WINAPI work(void* self)
    {
        auto* h = static_cast<Handles*>(self);
        for (;;) {
            WaitForSingleObject(h->wake, INFINITE);
            if (h->stopping) {
                return 0;
            }
            h->run_pending();
            Phase expected = Phase::running;
            if (!h->phase.compare_exchange_strong(expected, Phase::ended)) {
                // Handed over while the call waited: the transport is gone, and these
                // handles and buffers are the worker's own to release.
                h->release_handed_over();
                return 0;
            }
            SetEvent(h->done);
        }
    }

    // The worker's last steps on handles it was handed: the call has returned, so the
    // handles may close and the buffers go; the Handles itself goes last.
    void release_handed_over()
    {
        close_handle(request);
        close_handle(connection);
        close_handle(root);
        CloseHandle(wake);
        CloseHandle(done);
        CloseHandle(worker);
        delete this;
    }

    bool start(Call call)
    {
        if (worker == nullptr) {
            wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
            done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
            worker = wake != nullptr && done != nullptr ? CreateThread(nullptr, 0, &work, this, 0, nullptr) : nullptr;
            if (worker == nullptr) {
                return false;
            }
        }
        pending = call;
        phase = Phase::running;
        SetEvent(wake);
        return true;
    }

    // Waits a slice for the call under way, returning early when window messages
    // arrive; true once it has ended.
    bool pending_ended() const
    {
        return MsgWaitForMultipleObjects(1, &done, FALSE, kWaitSliceMs, QS_ALLINPUT) == WAIT_OBJECT_0;
    }

    // A limit that passes while a body arrives leaves a body cut short, which must not
    // be taken for the whole.
    bool timed_out() const { return error == ERROR_INTERNET_TIMEOUT || error == kSocketTimedOut; }

    // A silent server that closes the connection leaves a status of 0: no response.
    bool has_status() const
    {
        DWORD status = 0;
        DWORD size = sizeof status;
        return HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
               status != 0;
    }

    // Ends the worker before one of the handles closes, since a call on the worker may
    // use any of them. A call that is still under way is not waited for: it may wait for
    // the network up to a time limit, a minute by default, and the exchange only leaves
    // its read loop with a call under way when its waits were abandoned, which must end
    // them at once. The handles and buffers then go to the worker for good, the
    // transport takes fresh empty ones in their place, and the worker closes them and
    // frees them once its call returns. That hand-over is bounded: WinINet's time limits
    // end the call at last. Nothing else holds them meanwhile, so nothing touches memory
    // that was freed; the host's slot (host_slots.h) is given back at once, while the
    // abandoned connection may stay open for that bounded while.
    static void settle(std::unique_ptr<Handles>& handles)
    {
        Handles& h = *handles;
        if (h.worker == nullptr) {
            return;
        }
        if (h.pending != Call::none) {
            Phase expected = Phase::running;
            if (h.phase.compare_exchange_strong(expected, Phase::handed_over)) {
                static_cast<void>(handles.release());
                handles = std::make_unique<Handles>();
                return;
            }
            // The call has ended, and its end was signalled or is about to be.
            WaitForSingleObject(h.done, INFINITE);
            h.pending = Call::none;
        }
        h.stop_worker();
    }

    // Ends the worker, which waits for no call.
    void stop_worker()
    {
        stopping = true;
        SetEvent(wake);
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
        CloseHandle(wake);
        CloseHandle(done);
        worker = nullptr;
        stopping = false;
    }
};

class WininetTransport final : public Transport {
public:
    ~WininetTransport() override;
    bool open_root(const Text& proxy, const Text& user_agent) override;
    bool open_request(const http::WebAddress& address, const Text& verb) override;
    void send(const Text& headers, const Text& body) override;
    int32_t read(ByteSet& buffer) override;
    int64_t announced_length() override;
    bool body_complete() override;
    Text header_block() override;
    void close_request() override;
    void store_cookie(const Text& url, const Text& name, const Text& data) override;

private:
    // Makes the connection to the address's host, port and scheme unless the open one
    // goes there already.
    bool connect_to(const http::WebAddress& address);
    void close_connection();

    std::unique_ptr<Handles> handles_ = std::make_unique<Handles>();
};

WininetTransport::~WininetTransport()
{
    close_request();
    close_connection();
    close_handle(handles_->root);
}

bool WininetTransport::open_root(const Text& proxy, const Text& user_agent)
{
    if (proxy.empty()) {
        handles_->root = InternetOpenA(user_agent.data(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    } else {
        const Text proxy_list = concat_text("http=", proxy);
        handles_->root = InternetOpenA(user_agent.data(), INTERNET_OPEN_TYPE_PROXY, proxy_list.data(), nullptr, 0);
    }
    return handles_->root != nullptr;
}

bool WininetTransport::connect_to(const http::WebAddress& address)
{
    if (handles_->connection != nullptr && handles_->host == address.host && handles_->port == address.port &&
        handles_->secure == address.secure) {
        return true;
    }
    // Closing may hand the handles over to the worker and leave fresh ones in their place.
    close_connection();
    Handles& h = *handles_;
    h.host = address.host;
    h.port = address.port;
    h.secure = address.secure;
    // No credentials: empty texts, not null, which would let WinINet pick defaults.
    h.connection = InternetConnectA(h.root, h.host.c_str_or_null(), static_cast<INTERNET_PORT>(h.port), "", "",
                                    INTERNET_SERVICE_HTTP, 0, 0);
    return h.connection != nullptr;
}

bool WininetTransport::open_request(const http::WebAddress& address, const Text& verb)
{
    if (!connect_to(address)) {
        return false;
    }
    Handles& h = *handles_;
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_AUTO_REDIRECT | (h.secure ? INTERNET_FLAG_SECURE : 0);
    h.request = HttpOpenRequestA(h.connection, verb.c_str_or_null(), address.path.c_str_or_null(), "HTTP/1.1", nullptr,
                                 nullptr, flags, 0);
    h.answered = false;
    h.body_ended = false;
    h.gave_up = false;
    if (h.request == nullptr) {
        return false;
    }
    const HttpTimeLimits limits = http_time_limits();
    set_limit(h.request, INTERNET_OPTION_CONNECT_TIMEOUT, limits.connect_ms);
    set_limit(h.request, INTERNET_OPTION_SEND_TIMEOUT, limits.send_ms);
    set_limit(h.request, INTERNET_OPTION_RECEIVE_TIMEOUT, limits.silence_ms);
    return true;
}

void WininetTransport::send(const Text& headers, const Text& body)
{
    Handles& h = *handles_;
    h.headers = headers;
    h.body = body;
    h.start(Handles::Call::send);
}

int32_t WininetTransport::read(ByteSet& buffer)
{
    Handles& h = *handles_;
    if (h.gave_up) {
        return kGaveUp;
    }
    if (h.pending == Handles::Call::none) {
        if (!h.answered || h.body_ended) {
            return 0;
        }
        h.piece.resize(static_cast<std::size_t>(buffer.length()));
        h.start(Handles::Call::read);
    }
    if (!h.pending_ended()) {
        return kStillWaiting;
    }
    const Handles::Call ended = std::exchange(h.pending, Handles::Call::none);
    if (ended == Handles::Call::send) {
        h.answered = h.succeeded && h.has_status();
        return h.answered ? kStillWaiting : 0;
    }
    // A read that fails still counts the bytes it gathered before the failure (a reset
    // that ends a body in the middle of a read); they are handed over first, and the
    // failure answers the next read. Bytes that WinINet never got are beyond help:
    // under Wine, a socket that waits for data when bytes and a reset arrive together
    // may report the reset alone (measured with plain recv: 4 of 20 such waits gave
    // none of the 5,000 bytes that had come).
    const DWORD count = std::min<DWORD>(h.count, static_cast<DWORD>(buffer.length()));
    std::memcpy(buffer.data(), h.piece.data(), count);
    h.body_ended = count == 0 || !h.succeeded;
    h.gave_up = !h.succeeded && h.timed_out();
    if (count == 0 && h.gave_up) {
        return kGaveUp;
    }
    return static_cast<int32_t>(count);
}

int64_t WininetTransport::announced_length()
{
    DWORD length = 0;
    DWORD size = sizeof length;
    if (!HttpQueryInfoA(handles_->request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size,
                        nullptr)) {
        return -1;
    }
    return length;
}

// The last call of a body that ended succeeded, and delivered nothing.
bool WininetTransport::body_complete()
{
    const Handles& h = *handles_;
    return h.answered && h.body_ended && !h.gave_up && h.pending == Handles::Call::none && h.succeeded;
}

Text WininetTransport::header_block()
{
    if (!handles_->answered) {
        return {};
    }
    // The first call only asks for the size, which the block may need whatever it is;
    // the exchange decides what fits.
    DWORD size = 0;
    HttpQueryInfoA(handles_->request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, nullptr);
    if (size == 0) {
        return {};
    }
    std::string block(size, '\0');
    if (!HttpQueryInfoA(handles_->request, HTTP_QUERY_RAW_HEADERS_CRLF, block.data(), &size, nullptr)) {
        return {};
    }
    block.resize(size);
    return Text(std::move(block));
}

void WininetTransport::close_request()
{
    Handles::settle(handles_);
    close_handle(handles_->request);
}

void WininetTransport::close_connection()
{
    Handles::settle(handles_);
    close_handle(handles_->connection);
}

void WininetTransport::store_cookie(const Text& url, const Text& name, const Text& data)
{
    InternetSetCookieA(url.c_str_or_null(), name.c_str_or_null(), data.c_str_or_null());
}

}  // namespace

std::unique_ptr<Transport> platform_transport()
{
    return std::make_unique<WininetTransport>();
}

}  // namespace kevra
