#pragma once
// The text of ID3v2 frames: the strings of a frame's content in the encoding its first
// byte names.

#include <string>
#include <string_view>

#include "core/text.h"

namespace kevra {

// A frame's content split at the end of its first string.
struct Id3v2Strings {
    std::string_view first;  // without its ending zero
    std::string_view rest;   // after that zero
};

// data split where its first string in the encoding ends: at a zero byte in ISO-8859-1
// and UTF-8, at a zero unit (two zero bytes from an even offset) in UTF-16 and UTF-16BE.
// A string without its zero runs to the end of data; an unknown encoding gives an empty
// first string and nothing after it.
Id3v2Strings split_id3v2_string(unsigned char encoding, std::string_view data);

// The first string of data in the encoding, as written (untrimmed). ISO-8859-1 is read
// as code page 936 bytes, as the ID3v1 fields are, since that is what Chinese tag
// editors put there. UTF-16 (with its byte-order mark, or without one, then guessed
// from the first character), UTF-16BE and UTF-8 are converted to Text, which keeps
// characters beyond GBK too. An odd last byte of UTF-16 is left out; an unknown
// encoding gives the empty text.
Text id3v2_string_text(unsigned char encoding, std::string_view data);

// The same string in UTF-8: UTF-8 as written (without a byte-order mark), the other
// encodings converted through Text.
std::string id3v2_string_utf8(unsigned char encoding, std::string_view data);

// The first value of a text frame's content (an encoding byte, then the values, each
// ended by a zero character), read as id3v2_string_text reads it, then trimmed and
// with every run of white space one space.
Text id3v2_frame_text(std::string_view content);

}  // namespace kevra
