#pragma once
// What one request of a Client gave back: how it ended, and the last hop's status,
// header block and body.

#include <cstdint>
#include <string_view>

#include "core/bytes.h"
#include "core/text.h"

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
    // A response began but its body stopped before its end (a reset, a time limit).
    CutShort,
    // The body passed the caller's byte limit; reading stopped there.
    TooLarge,
};

struct Response {
    Outcome outcome = Outcome::NotSent;
    // The status code of the last hop, 0 without one.
    int32_t status = 0;
    // The status line and header lines, each ending "\r\n", then "\r\n".
    Text header_block;
    // What arrived; nothing is promised for outcomes other than Answered.
    ByteSet body;

    // The value of the first header line of that name (letter case ignored), trimmed;
    // empty when none.
    Text header(std::string_view name) const;
};

}  // namespace kevra::http
