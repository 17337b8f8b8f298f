#pragma once
// What one request gave back, the one shape of an answer in this program: how it ended,
// and the last hop's status, header block and body. Its header lines are looked up
// here, and nowhere else is a header block read.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/text.h"
#include "http/response_cookies.h"

namespace kevra::http {

enum class Outcome {
    // Nothing left: the address was unusable or the platform could not open the request.
    NotSent,
    // Sent, but no usable response: refused, reset before any answer, a time limit, a TLS
    // failure, a redirect that may not be followed (https -> http, an 11th hop, a bad
    // target), or a wait that the calling thread's run abandoned.
    NoAnswer,
    // A whole response arrived.
    Answered,
    // A response began but its body stopped before its end (a reset, a time limit), or
    // fell short of the length it announced.
    CutShort,
    // The body passed the caller's byte limit; reading stopped there.
    TooLarge,
};

struct Response {
    Outcome outcome = Outcome::NotSent;
    // The status code of the last hop, 0 without one.
    int32_t status = 0;
    // The status line and header lines, each ending "\r\n", then "\r\n"; empty when no
    // response came.
    Text header_block;
    // What arrived; nothing is promised for outcomes other than Answered.
    ByteSet body;
    // True when a time limit of time_limits.h ended the wait, before the response or
    // within its body; what did come must not be taken for the whole.
    bool timed_out = false;

    // The value of the first header line of that name (letter case ignored), trimmed;
    // empty when none.
    Text header(std::string_view name) const;
    // The leading decimal number of that header's value (Content-Length), or -1 when
    // there is no such line or its value does not begin with a digit.
    int64_t number(std::string_view name) const;
    // The cookies the header block sets, as response_cookies reads them.
    std::vector<ResponseCookie> cookies() const;
};

// The status code of the header block's status line, 0 when there is none.
int32_t response_status(const Text& header_block);

}  // namespace kevra::http
