#pragma once
// The text of an ID3v2 text frame.

#include <string_view>

#include "core/text.h"

namespace kevra {

// The first value of a text frame's content (an encoding byte, then the values, each
// ended by a zero character), trimmed and with every run of white space one space.
// ISO-8859-1 is read as code page 936 bytes, as the ID3v1 fields are, since that is
// what Chinese tag editors put there. UTF-16 (with its byte-order mark, or without one,
// then guessed from the first character), UTF-16BE and UTF-8 are converted to Text,
// which keeps characters beyond GBK too. An odd last byte of UTF-16 is left out; an
// unknown encoding gives the empty text.
Text id3v2_frame_text(std::string_view content);

}  // namespace kevra
