#pragma once
// The one loop that reads a response off a transport, for http_request's exchange and
// for a Client alike.

#include <cstdint>

#include "http/response.h"
#include "http/transport.h"

namespace kevra::http {

// Reads the response to the request the transport has sent, in pieces of up to
// buffer_size bytes, handling pending events before every read so that the window
// stays live, until the body ends, a time limit passes or the body would pass
// body_limit bytes. Its outcome: NoAnswer without a header block, TooLarge past the
// limit (the body holds the first body_limit bytes), CutShort when the body ended
// before the end its response framed or short of the length it announced (timed_out
// tells a time limit from a lost connection), Answered otherwise. Once the calling
// thread's waits are abandoned (core/abandon.h) it reads no more and gives NoAnswer
// with nothing else; the caller then drops the transport, which is left in the middle
// of a response.
Response read_response(Transport& transport, int64_t body_limit, int32_t buffer_size);

}  // namespace kevra::http
