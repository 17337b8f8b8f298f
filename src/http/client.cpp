#include "http/client.h"

#include <optional>
#include <utility>

#include "core/abandon.h"
#include "http/host_slots.h"
#include "http/read_response.h"
#include "http/redirect.h"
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

}  // namespace

Client::Client(Text user_agent, TransportMaker make_transport)
    : user_agent_(std::move(user_agent)), make_transport_(std::move(make_transport))
{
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

bool Client::open_root()
{
    if (transport_ == nullptr) {
        transport_ = make_transport_();
    }
    if (!root_open_) {
        root_open_ = transport_->open_root(Text(), user_agent_);
    }
    return root_open_;
}

void Client::drop_connection()
{
    transport_.reset();
    root_open_ = false;
}

Response Client::exchange(const WebAddress& address, const Text& extra_headers, int64_t body_limit)
{
    const HostSlot slot(address.host);
    if (!slot.held()) {
        return abandoned();
    }
    if (!open_root() || !transport_->open_request(address, "GET")) {
        return {};
    }
    transport_->send(extra_headers, Text());
    Response response = read_response(*transport_, body_limit, kReadBufferSize);
    if (waits_abandoned()) {
        // The connection it leaves in the middle of a response can serve no other
        // request.
        drop_connection();
        return abandoned();
    }
    transport_->close_request();
    return response;
}

}  // namespace kevra::http
