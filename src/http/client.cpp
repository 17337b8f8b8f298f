#include "http/client.h"

#include <optional>
#include <utility>

#include "http/read_response.h"
#include "http/redirect.h"
#include "http/web_address.h"

namespace kevra::http {

namespace {

// Large enough that a body of many megabytes takes few rounds of the read loop.
constexpr int32_t kReadBufferSize = 64 * 1024;

}  // namespace

Client::Client(Text user_agent, std::unique_ptr<Transport> transport)
    : user_agent_(std::move(user_agent)), transport_(std::move(transport))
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
    if (!root_open_) {
        root_open_ = transport_->open_root(Text(), user_agent_);
    }
    return root_open_;
}

Response Client::exchange(const WebAddress& address, const Text& extra_headers, int64_t body_limit)
{
    if (!open_root() || !transport_->open_request(address, "GET")) {
        return {};
    }
    transport_->send(extra_headers, Text());
    Response response = read_response(*transport_, body_limit, kReadBufferSize);
    transport_->close_request();
    return response;
}

}  // namespace kevra::http
