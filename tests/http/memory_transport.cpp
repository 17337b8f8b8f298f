/*
 * Serves HTTP exchanges from memory: each MemoryTransport looks up the answers its MemoryWeb was
 * given and writes back into that web every request it sends and every cookie it stores, so tests
 * can inspect both. A transport is driven by open_root, then, for each request, open_request, send
 * and reads; open_request resets the per-request state and close_request stops further reads.
 * Answers are keyed by origin plus path, and redirect builds its header block through block. A
 * transport holds a reference to its web, so the web must outlive it.
 */
#include "memory_transport.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kevra::testing {

// Serves one request at a time; the fields below describe the request opened last.
class MemoryTransport final : public Transport {
public:
    explicit MemoryTransport(MemoryWeb& web) : web_(web) {}

    bool open_root(const Text& proxy, const Text& user_agent) override
    {
        // Counted before the refusal check, so a refused root still shows in web.roots.
        ++web_.roots;
        proxy_ = proxy;
        user_agent_ = user_agent;
        return !web_.refuse_roots;
    }

    bool open_request(const http::WebAddress& address, const Text& verb) override
    {
        const std::string key = concat_text(address.origin(), address.path).str();
        if (std::ranges::find(web_.refuse_requests, key) != web_.refuse_requests.end()) {
            return false;
        }
        const auto found = web_.answers_.find(key);
        // An address with no answer gets an empty MemoryAnswer, whose empty header block stands
        // for no response.
        answer_ = found == web_.answers_.end() ? MemoryAnswer{} : found->second;
        address_ = address;
        verb_ = verb;
        // Each opened request starts at its first byte, unsent, with its first wait still to come.
        delivered_ = 0;
        sent_ = false;
        waited_ = false;
        return true;
    }

    void send(const Text& headers, const Text& body) override
    {
        std::string cookies;
        for (const StoredCookie& cookie : web_.stored) {
            if (cookie.url == concat_text("http://", address_.host)) {
                cookies += (cookies.empty() ? "" : "; ") + cookie.name.str() + "=" + cookie.data.str();
            }
        }
        // Recorded before any read, so a request counts as sent even if no answer follows.
        web_.sent.push_back({proxy_, user_agent_, address_, verb_, headers, body, Text(std::move(cookies))});
        sent_ = true;
    }

    // The first read only waits, as a platform's does while the response is on its way.
    int32_t read(ByteSet& buffer) override
    {
        // Before send, or after close_request, reads return 0 as for an ended body.
        if (!sent_) {
            return 0;
        }
        if (!waited_) {
            waited_ = true;
            return kStillWaiting;
        }
        // For body "lyric" and a buffer of 2, reads give 2, 2 and 1 bytes, then the ending below
        // applies.
        const std::size_t left = answer_.body.size() - delivered_;
        if (left == 0) {
            // Abandoned raises the web's flag and keeps waiting, leaving the exchange to notice
            // the flag.
            if (answer_.ending == Ending::Abandoned) {
                web_.abandon = true;
                return kStillWaiting;
            }
            // TimeLimit gives up once the bytes run out; Whole and Reset both end with 0 and
            // differ only in body_complete.
            return answer_.ending == Ending::TimeLimit ? kGaveUp : 0;
        }
        const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(buffer.length()));
        std::memcpy(buffer.data(), answer_.body.data() + delivered_, count);
        delivered_ += count;
        return static_cast<int32_t>(count);
    }

    int64_t announced_length() override { return answer_.announced; }

    bool body_complete() override
    {
        // With announced 5 and body "ly" ending Whole this is true; the shortfall against the
        // announced length is left for the exchange to see.
        return sent_ && answer_.ending == Ending::Whole && delivered_ == answer_.body.size();
    }

    Text header_block() override { return sent_ ? Text(answer_.header_block) : Text(); }

    // Clearing sent_ makes later reads return 0 and header_block and body_complete report nothing.
    void close_request() override { sent_ = false; }

    void store_cookie(const Text& url, const Text& name, const Text& data) override
    {
        web_.stored.push_back({url, name, data});
        // The cookie is recorded before the flag rises, so the one that raises it counts in
        // stored.
        if (web_.abandon_at_cookie) {
            web_.abandon = true;
        }
    }

private:
    MemoryWeb& web_;
    Text proxy_;
    Text user_agent_;
    http::WebAddress address_;
    Text verb_;
    MemoryAnswer answer_;
    std::size_t delivered_ = 0;
    bool sent_ = false;
    bool waited_ = false;
};

void MemoryWeb::answer(const std::string& address, MemoryAnswer answer)
{
    answers_[address] = std::move(answer);
}

void MemoryWeb::redirect(const std::string& address, int status, const std::string& location,
                         const std::string& more_lines)
{
    // more_lines follow the Location line and must end in "\r\n" themselves; the body is the fixed
    // text "moved".
    answer(address, {block(status, "Location: " + location + "\r\n" + more_lines), "moved"});
}

std::unique_ptr<Transport> MemoryWeb::transport()
{
    ++transports;
    // Counting each transport lets tests check that every hop made its own.
    return std::make_unique<MemoryTransport>(*this);
}

TransportMaker MemoryWeb::maker()
{
    // The maker captures this, so the web must outlive every maker it hands out.
    return [this] { return transport(); };
}

std::string block(int status, const std::string& lines)
{
    // block(302, "Location: /a\r\n") gives "HTTP/1.1 302 Status\r\nLocation: /a\r\n\r\n"; the
    // reason phrase is always Status.
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\n" + lines + "\r\n";
}

}  // namespace kevra::testing
