#pragma once
// The contents of ID3v2 lyric frames, made byte by byte: USLT (ULT) and SYLT (SLT).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/song_files.h"

namespace kevra::testing {

// A string in ID3v2 encoding number encoding (its bytes as given: code page 936 bytes
// for 0, UTF-16 with or without its mark for 1 and 2, UTF-8 for 3), with its ending
// zero: one byte, or two in UTF-16.
inline std::string terminated(char encoding, std::string_view bytes)
{
    return std::string(bytes) + std::string(encoding == 1 || encoding == 2 ? 2 : 1, '\0');
}

// UTF-16 bytes without the encoding byte that utf16() puts in front.
inline std::string utf16_bytes(std::u16string_view units, bool big_endian, bool mark)
{
    return utf16(0, units, big_endian, mark).substr(1);
}

// A USLT frame's content: encoding, language, description and text, each as bytes of
// the encoding.
inline std::string uslt(char encoding, std::string_view description, std::string_view text,
                        std::string_view language = "eng")
{
    return std::string(1, encoding) + std::string(language) + terminated(encoding, description) + std::string(text);
}

struct TimedText {
    std::string text;  // bytes of the encoding, without the ending zero
    uint32_t stamp;
};

inline constexpr char kMpegFrameStamps = 1;
inline constexpr char kMillisecondStamps = 2;

// A SYLT frame's content of lyrics (content type 1), each entry's text ended by its
// zero and followed by its big-endian time stamp.
inline std::string sylt(char encoding, char stamp_format, std::string_view description,
                        const std::vector<TimedText>& entries)
{
    std::string out = std::string(1, encoding) + "eng" + stamp_format + '\x01' + terminated(encoding, description);
    for (const TimedText& entry : entries) {
        out += terminated(encoding, entry.text) + size_bytes(entry.stamp, 4, false);
    }
    return out;
}

}  // namespace kevra::testing
