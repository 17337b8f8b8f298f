#pragma once
// The exchange of http_request.h, every rule of it (the default header lines, the
// address check, the redirects, the cookie pass, the time limits), with its result as
// a Response: callers inside the program read the outcome, the status and the header
// lines from it, and http_request makes its special values from it.

#include <cstdint>
#include <memory>

#include "core/text.h"
#include "http/response.h"
#include "http/transport.h"

namespace kevra::http {

// The buffer the platform writes the header block and its terminating zero into; a
// block that does not fit is not written, so no cookie of it is stored and
// http_request's caller gets none of it.
inline constexpr int32_t kHeaderBlockSize = 1024;

// True when the block with its terminating zero fits kHeaderBlockSize.
bool fits_header_buffer(const Text& header_block);

// The arguments are http_request's. The outcome: NotSent when nothing was sent (the
// platform could not open the first request, the method is unsupported, the address is
// not safe to send); NoAnswer when a request went out and no usable response came (no
// header block, a time limit at any point, a redirect that may not be followed or an
// 11th one, a later hop that could not be opened, waits that the calling thread's run
// abandoned); CutShort when the body ended early
// without a time limit or short of its announced length; Answered otherwise. The
// response is the last hop's, its whole header block whatever its length.
Response exchange(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body);
// The same over the transports that make_transport makes.
Response exchange(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                  const TransportMaker& make_transport);

}  // namespace kevra::http
