#include "http/client.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/abandon.h"
#include "core/events.h"
#include "http/host_slots.h"
#include "http/redirect.h"
#include "http/transport.h"
#include "http/web_address.h"

namespace kevra::http {

namespace {

// Large enough that a body of many megabytes takes few rounds of the read loop.
constexpr int32_t kReadBufferSize = 64 * 1024;

// The response of a request whose wait was abandoned: sent, or about to be, and never
// answered.
Response abandoned()
{
    Response response;
    response.outcome = Outcome::NoAnswer;
    return response;
}

// The outcome of a hop whose request went out: without a header block nothing usable
// came; a body that stopped early, or fell short of the length the response
// announced, is not the whole one.
Outcome outcome_of(const Response& response, bool too_large, bool complete, int64_t announced)
{
    if (response.header_block.empty()) {
        return Outcome::NoAnswer;
    }
    if (too_large) {
        return Outcome::TooLarge;
    }
    if (!complete || (announced >= 0 && response.body.length() < announced)) {
        return Outcome::CutShort;
    }
    return Outcome::Answered;
}

}  // namespace

Client::Client(Text user_agent) : user_agent_(std::move(user_agent)), transport_(std::make_unique<Transport>()) {}

Client::~Client()
{
    drop_connection();
}

Response Client::get(const Text& url, const Text& extra_headers, int64_t body_limit)
{
    Text current = url;
    for (int32_t redirects = 0;; ++redirects) {
        const std::optional<WebAddress> address = web_address(current);
        Response response = address ? exchange(*address, extra_headers, body_limit) : Response{};
        if (redirects > 0 && response.outcome == Outcome::NotSent) {
            // The first request went out, so the exchange as a whole did send one.
            response.outcome = Outcome::NoAnswer;
        }
        if (response.outcome != Outcome::Answered || !is_redirect(response.status)) {
            return response;
        }
        const Text location = response.header("Location");
        if (location.empty()) {
            return response;
        }
        const Text next = client_redirect_target(*address, location);
        if (redirects == kMostRedirects || next.empty()) {
            response.outcome = Outcome::NoAnswer;
            return response;
        }
        current = next;
    }
}

bool Client::open_to(const WebAddress& address)
{
    if (!root_open_) {
        root_open_ = transport_->open_root(Text(), user_agent_);
        if (!root_open_) {
            transport_->close_root();
            return false;
        }
    }
    const Text origin = address.origin();
    if (origin != connected_origin_) {
        transport_->close_connection();
        connected_origin_ = Text();
        if (!transport_->connect(address.host, address.port, address.secure)) {
            return false;
        }
        connected_origin_ = origin;
    }
    return true;
}

void Client::drop_connection()
{
    transport_->close_request();
    transport_->close_connection();
    transport_->close_root();
    root_open_ = false;
    connected_origin_ = Text();
}

Response Client::exchange(const WebAddress& address, const Text& extra_headers, int64_t body_limit)
{
    const HostSlot slot(address.host);
    if (!slot.held()) {
        return abandoned();
    }
    if (!open_to(address) || !transport_->open_request("GET", address.path)) {
        return {};
    }
    transport_->send(extra_headers, Text());
    // Reads until a read delivers nothing or the limit is passed, handling pending
    // events before every read so that the window stays live. Each read waits a short
    // slice at most, so an abandoned wait ends within one; the connection it leaves
    // in the middle of a response can serve no other request.
    std::string body;
    ByteSet buffer = blank_bytes(kReadBufferSize);
    bool too_large = false;
    int32_t count = 0;
    do {
        process_events();
        if (waits_abandoned()) {
            drop_connection();
            return abandoned();
        }
        count = transport_->read(buffer);
        if (count > 0) {
            // The body never grows past the limit, so the room left is never negative.
            const int64_t room = std::max<int64_t>(body_limit, 0) - static_cast<int64_t>(body.size());
            too_large = count > room;
            body.append(buffer.view().substr(0, static_cast<std::size_t>(std::min<int64_t>(count, room))));
        }
    } while (count != 0 && count != Transport::kGaveUp && !too_large);
    Response response;
    response.header_block = transport_->header_block();
    response.status = response_status(response.header_block);
    const bool complete = count == 0 && transport_->body_complete();
    const int64_t announced = transport_->announced_length();
    transport_->close_request();
    response.body = ByteSet(std::move(body));
    response.outcome = outcome_of(response, too_large, complete, announced);
    return response;
}

}  // namespace kevra::http
