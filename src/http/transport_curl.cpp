// The libcurl transport. It drives one transfer through the multi interface, so that a
// read never blocks for long: when nothing has arrived it waits at most a short slice
// for the network and hands control back, and the exchange handles pending events
// before it reads again. Arrived bytes wait in a buffer that reads drain; the network
// is only asked for more once that buffer is empty, so no more than what one round of
// the network brought waits there, however large the body. libcurl watches the connect
// limit itself; the send and silence limits are watched here, between reads, because
// libcurl only knows an average speed, which a server that drips a byte now and then
// would either pass or fail long after it fell silent.
//
// The multi handle keeps the connections that finished transfers leave open, and a
// share handle beside it keeps the TLS sessions of secure ones, so a Client that keeps
// the root handle open reuses both. A secure connection verifies the server's certificate chain and
// name against libcurl's CA store, which the system's packages point at the system's
// bundle; nothing here turns that off.

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "http/cookie_jar.h"
#include "http/header_lines.h"
#include "http/time_limits.h"
#include "http/transport.h"
#include "http/url.h"

namespace kevra {

namespace {

using Clock = std::chrono::steady_clock;

// Short enough for the window to stay smooth, long enough not to spin.
constexpr int kWaitSliceMs = 10;

// The first exchange of the process starts libcurl, on whichever thread makes it; the
// static's guarded initialisation lets every other thread wait until that is done, so
// curl_global_init runs once and before any other libcurl call.
void start_curl_once()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    static_cast<void>(started);
}

// Releases a libcurl handle through the function that libcurl gives for it.
template <auto release>
struct Release {
    template <typename Handle>
    void operator()(Handle* handle) const
    {
        release(handle);
    }
};

struct Handles {
    // Members are released in the reverse order of these lines, so the request goes
    // before the header lines it points to, and both before the multi handle and the
    // share handle that the request uses.
    std::unique_ptr<CURLSH, Release<curl_share_cleanup>> share;
    std::unique_ptr<CURLM, Release<curl_multi_cleanup>> multi;
    Text proxy;
    Text user_agent;
    Text host;
    int32_t port = 0;
    bool secure = false;
    std::unique_ptr<curl_slist, Release<curl_slist_free_all>> header_lines;
    std::unique_ptr<CURL, Release<curl_easy_cleanup>> request;
    Text verb;
    Text body;
    // The limits in force when the request was opened.
    HttpTimeLimits limits;
    bool in_multi = false;
    bool finished = false;
    CURLcode result = CURLE_OK;
    bool gave_up = false;
    // When a byte last went out or came in; the silence and send limits run from it
    // once the connection stands.
    Clock::time_point last_progress;
    bool connected = false;
    curl_off_t uploaded = 0;
    // Body bytes that arrived and were not yet read, from taken on.
    std::string arrived;
    std::size_t taken = 0;
    // The header block of the latest response: the final one replaces an interim
    // answer such as "100 Continue".
    std::string block;
    bool block_complete = false;

    ~Handles() { leave_multi(); }

    std::size_t unread() const { return arrived.size() - taken; }

    // On a failure to allocate the line is left out and the list stays as it was.
    void add_header_line(const char* line)
    {
        if (curl_slist* longer = curl_slist_append(header_lines.get(), line)) {
            static_cast<void>(header_lines.release());
            header_lines.reset(longer);
        }
    }

    // Takes the request out of the multi handle, where it is while its transfer runs.
    void leave_multi()
    {
        if (in_multi) {
            curl_multi_remove_handle(multi.get(), request.get());
            in_multi = false;
        }
    }

    void advance()
    {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            finished = true;
            result = CURLE_FAILED_INIT;
            return;
        }
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) {
                finished = true;
                result = message->data.result;
            }
        }
    }

    // Forgets what the previous request on these handles left behind.
    void start_request()
    {
        finished = false;
        result = CURLE_OK;
        gave_up = false;
        connected = false;
        uploaded = 0;
        arrived.clear();
        taken = 0;
        block.clear();
        block_complete = false;
    }

    // True when the request has not gone out, or no response byte has come, within
    // its limit since the last byte moved.
    bool silent_too_long()
    {
        const Clock::time_point now = Clock::now();
        if (!connected) {
            // The time until the request could go out: after the connection (and its
            // TLS handshake) stood, or at once on a connection an earlier request left
            // open, for which libcurl records no connect time.
            curl_off_t ready_us = 0;
            curl_easy_getinfo(request.get(), CURLINFO_PRETRANSFER_TIME_T, &ready_us);
            if (ready_us == 0) {
                return false;
            }
            connected = true;
            last_progress = now;
        }
        curl_off_t sent = 0;
        curl_easy_getinfo(request.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
        if (sent != uploaded) {
            uploaded = sent;
            last_progress = now;
        }
        const int32_t limit_ms = uploaded < static_cast<curl_off_t>(body.length()) ? limits.send_ms : limits.silence_ms;
        return now - last_progress > std::chrono::milliseconds(limit_ms);
    }

    static size_t on_body(char* data, size_t size, size_t count, void* user)
    {
        auto& handles = *static_cast<Handles*>(user);
        handles.arrived.append(data, size * count);
        handles.last_progress = Clock::now();
        return size * count;
    }

    static size_t on_header(char* data, size_t size, size_t count, void* user)
    {
        auto& handles = *static_cast<Handles*>(user);
        handles.last_progress = Clock::now();
        const std::string_view line = http::without_line_end(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) {
            handles.block.clear();
            handles.block_complete = false;
        }
        // Trailers after a chunked body come after the empty line and are left out.
        if (!handles.block_complete) {
            handles.block.append(line).append("\r\n");
            handles.block_complete = line.empty();
        }
        return size * count;
    }
};

class CurlTransport final : public Transport {
public:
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
    std::unique_ptr<Handles> handles_ = std::make_unique<Handles>();
};

bool CurlTransport::open_root(const Text& proxy, const Text& user_agent)
{
    start_curl_once();
    Handles& h = *handles_;
    h.multi.reset(curl_multi_init());
    h.proxy = proxy;
    h.user_agent = user_agent;
    return h.multi != nullptr;
}

// libcurl makes the connection as part of the transfer and keeps it in the multi
// handle, which picks a kept one of the same host, port and scheme by itself. The share
// handle for TLS sessions comes with the first secure request: a plain exchange has no
// session to keep, and measured here a share handle made and released for each of them
// doubles its time.
bool CurlTransport::open_request(const http::WebAddress& address, const Text& verb)
{
    Handles& h = *handles_;
    h.host = address.host;
    h.port = address.port;
    h.secure = address.secure;
    if (h.secure && h.share == nullptr) {
        h.share.reset(curl_share_init());
        if (h.share == nullptr) {
            return false;
        }
        // A Transport, with its share handle, is used by one thread at a time (each
        // exchange and each Client has its own), so the share needs no lock.
        curl_share_setopt(h.share.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    h.request.reset(curl_easy_init());
    if (h.request == nullptr) {
        return false;
    }
    h.start_request();
    h.verb = verb;
    h.limits = http_time_limits();
    const Text port = h.port == 0 ? Text() : concat_text(":", number_to_text(h.port));
    const Text origin = concat_text(h.secure ? "https://" : "http://", h.host, port);
    // libcurl would drop a "#" and what follows it; the request line carries the path
    // as the caller built it, in the absolute form when a proxy is to pass it on.
    const Text target = h.proxy.empty() ? address.path : concat_text(origin, address.path);
    CURL* r = h.request.get();
    curl_easy_setopt(r, CURLOPT_URL, concat_text(origin, "/").data());
    curl_easy_setopt(r, CURLOPT_REQUEST_TARGET, target.data());
    curl_easy_setopt(r, CURLOPT_PROTOCOLS_STR, h.secure ? "https" : "http");
    curl_easy_setopt(r, CURLOPT_SHARE, h.share.get());
    curl_easy_setopt(r, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(r, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty proxy also keeps the environment's proxy settings out.
    curl_easy_setopt(r, CURLOPT_PROXY, h.proxy.data());
    curl_easy_setopt(r, CURLOPT_NOPROXY, "");
    curl_easy_setopt(r, CURLOPT_USERAGENT, h.user_agent.data());
    curl_easy_setopt(r, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(r, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(h.limits.connect_ms));
    curl_easy_setopt(r, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(r, CURLOPT_WRITEFUNCTION, &Handles::on_body);
    curl_easy_setopt(r, CURLOPT_WRITEDATA, &h);
    curl_easy_setopt(r, CURLOPT_HEADERFUNCTION, &Handles::on_header);
    curl_easy_setopt(r, CURLOPT_HEADERDATA, &h);
    return true;
}

void CurlTransport::send(const Text& headers, const Text& body)
{
    Handles& h = *handles_;
    for (const http::HeaderLine& line : http::header_lines(headers.view())) {
        if (!line.text.empty()) {
            h.add_header_line(std::string(line.text).c_str());
        }
    }
    // libcurl would add these lines of its own where the text names none; a name with
    // nothing after its colon keeps them out, and is not sent itself.
    for (const char* own : {"Accept:", "Content-Type:", "Expect:"}) {
        h.add_header_line(own);
    }
    const Text cookies = jar_cookies(h.host);
    if (!cookies.empty()) {
        h.add_header_line(concat_text("Cookie: ", cookies).data());
    }
    CURL* r = h.request.get();
    curl_easy_setopt(r, CURLOPT_HTTPHEADER, h.header_lines.get());
    h.body = body;
    if (!body.empty()) {
        curl_easy_setopt(r, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.length()));
        curl_easy_setopt(r, CURLOPT_POSTFIELDS, h.body.data());
    }
    // libcurl's own verb is GET without a body and POST with one; any other text,
    // "post" in small letters included, goes out as it stands.
    if (!h.verb.empty() && h.verb != (body.empty() ? "GET" : "POST")) {
        curl_easy_setopt(r, CURLOPT_CUSTOMREQUEST, h.verb.data());
    }
    h.in_multi = curl_multi_add_handle(h.multi.get(), r) == CURLM_OK;
    if (!h.in_multi) {
        h.finished = true;
        h.result = CURLE_FAILED_INIT;
    }
}

int32_t CurlTransport::read(ByteSet& buffer)
{
    Handles& h = *handles_;
    if (h.gave_up) {
        return kGaveUp;
    }
    if (!h.in_multi) {
        return 0;
    }
    if (h.unread() == 0 && !h.finished) {
        h.advance();
        if (h.unread() == 0 && !h.finished) {
            curl_multi_poll(h.multi.get(), nullptr, 0, kWaitSliceMs, nullptr);
            h.advance();
        }
        if (h.unread() == 0 && !h.finished && h.silent_too_long()) {
            h.gave_up = true;
            return kGaveUp;
        }
    }
    if (h.unread() == 0) {
        return h.finished ? 0 : kStillWaiting;
    }
    const std::size_t count = std::min<std::size_t>(h.unread(), static_cast<std::size_t>(buffer.length()));
    std::memcpy(buffer.data(), h.arrived.data() + h.taken, count);
    h.taken += count;
    if (h.unread() == 0) {
        h.arrived.clear();
        h.taken = 0;
    }
    return static_cast<int32_t>(count);
}

int64_t CurlTransport::announced_length()
{
    curl_off_t length = -1;
    curl_easy_getinfo(handles_->request.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
}

bool CurlTransport::body_complete()
{
    return handles_->finished && handles_->result == CURLE_OK && !handles_->gave_up;
}

Text CurlTransport::header_block()
{
    return handles_->block_complete ? Text(std::string(handles_->block)) : Text();
}

void CurlTransport::close_request()
{
    handles_->leave_multi();
    handles_->request.reset();
    handles_->header_lines.reset();
}

void CurlTransport::store_cookie(const Text& url, const Text& name, const Text& data)
{
    jar_store(url_host(url), name, data);
}

}  // namespace

std::unique_ptr<Transport> platform_transport()
{
    return std::make_unique<CurlTransport>();
}

}  // namespace kevra
