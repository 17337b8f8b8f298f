#include "http/read_response.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/abandon.h"
#include "core/events.h"

namespace kevra::http {

namespace {

// A server that announces far more than it sends gets no more room set aside than this.
constexpr int64_t kMostSetAside = int64_t{16} << 20;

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

// The pieces gather in the one buffer that then becomes the body, set aside at the
// announced length where there is one, so that it need not grow (and be copied) step
// by step. Each read waits a short slice at most, so an abandoned wait ends within one.
Response read_response(Transport& transport, int64_t body_limit, int32_t buffer_size)
{
    const int64_t limit = std::max<int64_t>(body_limit, 0);
    std::string body;
    ByteSet buffer = blank_bytes(buffer_size);
    bool too_large = false;
    int32_t count = 0;
    do {
        process_events();
        if (waits_abandoned()) {
            Response abandoned;
            abandoned.outcome = Outcome::NoAnswer;
            return abandoned;
        }
        count = transport.read(buffer);
        if (count > 0) {
            if (body.empty()) {
                const int64_t set_aside = std::clamp<int64_t>(transport.announced_length(), 0,
                                                              std::min(limit, kMostSetAside));
                body.reserve(static_cast<std::size_t>(set_aside));
            }
            // The body never grows past the limit, so the room left is never negative.
            const int64_t room = limit - static_cast<int64_t>(body.size());
            too_large = count > room;
            body.append(buffer.view().substr(0, static_cast<std::size_t>(std::min<int64_t>(count, room))));
        }
    } while (count != 0 && count != Transport::kGaveUp && !too_large);
    Response response;
    response.header_block = transport.header_block();
    response.status = response_status(response.header_block);
    response.timed_out = count == Transport::kGaveUp;
    response.body = ByteSet(std::move(body));
    const bool complete = count == 0 && transport.body_complete();
    response.outcome = outcome_of(response, too_large, complete, transport.announced_length());
    return response;
}

}  // namespace kevra::http
