#pragma once
// MP4 audio files made byte by byte for the tests of the MP4 reader: boxes of 32-bit
// and 64-bit size, the movie header of each version and iTunes-style tag items.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/byte_order_bytes.h"

namespace kevra::testing {

inline std::string box(std::string_view type, std::string_view content)
{
    return big_endian(8 + content.size(), 4) + std::string(type) + std::string(content);
}

// A box whose size follows its type in 64 bits (the size field says 1).
inline std::string large_box(std::string_view type, std::string_view content)
{
    return big_endian(1, 4) + std::string(type) + big_endian(16 + content.size(), 8) + std::string(content);
}

inline std::string concat(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts) {
        out += part;
    }
    return out;
}

inline std::string m4a_file_type()
{
    return box("ftyp", "M4A " + big_endian(0, 4) + "M4A mp42isom");
}

// The movie header's fields after the duration: rate, volume, matrix, next track id.
inline std::string movie_header_rest()
{
    return big_endian(0x00010000, 4) + big_endian(0x0100, 2) + std::string(10 + 36 + 24, '\0') + big_endian(2, 4);
}

inline std::string movie_header_v0(uint32_t timescale, uint32_t duration)
{
    return box("mvhd", big_endian(0, 4) + big_endian(3, 4) + big_endian(4, 4) + big_endian(timescale, 4) +
                           big_endian(duration, 4) + movie_header_rest());
}

inline std::string movie_header_v1(uint32_t timescale, uint64_t duration)
{
    return box("mvhd", big_endian(0x01000000, 4) + big_endian(3, 8) + big_endian(4, 8) + big_endian(timescale, 4) +
                           big_endian(duration, 8) + movie_header_rest());
}

// A "data" box: type indicator (1 is UTF-8, 0 binary, 21 a number), locale, value.
inline std::string data_box(uint32_t type, std::string_view value)
{
    return box("data", big_endian(type, 4) + big_endian(0, 4) + std::string(value));
}

inline std::string text_item(std::string_view type, std::string_view utf8)
{
    return box(type, data_box(1, utf8));
}

// moov/udta/meta/ilst around the items; meta is a full box with a handler.
inline std::string user_data(std::string_view items)
{
    const std::string handler =
        box("hdlr", big_endian(0, 4) + big_endian(0, 4) + "mdirappl" + std::string(9, '\0'));
    return box("udta", box("meta", big_endian(0, 4) + handler + box("ilst", items)));
}

// A "trak" standing in for the audio track's boxes, which the reader passes over.
inline std::string audio_track()
{
    return box("trak", box("tkhd", std::string(84, '\0')) + box("mdia", std::string(200, '\x55')));
}

// An "mdat" of the given size in bytes, header included.
inline std::string media_data(std::size_t size)
{
    return box("mdat", std::string(size - 8, '\x77'));
}

}  // namespace kevra::testing
