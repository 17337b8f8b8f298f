#pragma once
// The cookies a response header block sets. A header block is bytes, not text of any
// code page: a line ends at every line feed, whatever byte stands before it, so a byte
// of 0x80 or more at the end of one line never joins the next line to it.

#include <vector>

#include "core/text.h"

namespace kevra {

struct ResponseCookie {
    Text name;
    Text data;
};

// Every line that holds "Set-Cookie: " (letter case ignored, anywhere in the line) less
// its first 12 bytes, cut at the first "=": the name before it, the data (the value
// with any attributes) after it; a line without "=" gives an empty name and the whole
// rest as data. A cookie whose name or data holds a control byte is left out: it would
// go out again inside the Cookie line of later requests, where a line break starts a
// header line of the server's choosing.
std::vector<ResponseCookie> response_cookies(const Text& header_block);

}  // namespace kevra
