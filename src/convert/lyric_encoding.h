#pragma once
// Telling a lyric file's encoding from its bytes, for the encoding converter.

#include <string_view>

namespace kevra {

enum class LyricEncoding {
    Ascii,         // only bytes below 0x80: the same in GBK and UTF-8
    Gbk,           // GBK, or GB18030 with its four-byte characters; not ASCII alone
    Utf8,          // UTF-8 with at least one character beyond ASCII, or with its mark
    Utf16Le,       // UTF-16 after its little-endian mark
    Utf16Be,       // UTF-16 after its big-endian mark
    Unrecognized,  // none of them
};

struct DetectedLyric {
    LyricEncoding encoding = LyricEncoding::Unrecognized;
    // The bytes without the byte order mark, which is no part of the text.
    std::string_view content;
    bool marked = false;
};

// A byte order mark (UTF-8, UTF-16LE, UTF-16BE) decides, when the bytes after it are
// valid in its encoding. Otherwise valid UTF-8 that holds a character beyond ASCII is
// UTF-8, even where the same bytes are valid GBK too: a GBK text that is also valid
// UTF-8 is rare, the other way round it is common. Otherwise valid GB18030 bytes
// (which GBK's are) are GBK, ASCII alone is ASCII, and anything else is unrecognized.
DetectedLyric detect_lyric_encoding(std::string_view bytes);

// The encoding's name as the log shows it: "ASCII", "GBK", "UTF-8", "UTF-16LE",
// "UTF-16BE"; empty for Unrecognized.
const char* encoding_name(LyricEncoding encoding);

}  // namespace kevra
