#pragma once
// Numbers in either byte order for the song files the tests make byte by byte: least
// significant first for RIFF, ASF, Ogg, Vorbis comments, Monkey's Audio and APE tags;
// most significant first for MP4 boxes.

#include <cstdint>
#include <string>

namespace kevra::testing {

// n in count bytes, lowest first.
inline std::string little_endian(uint64_t n, int count = 4)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += static_cast<char>(n >> (8 * i) & 0xFF);
    }
    return out;
}

// n in count bytes, highest first.
inline std::string big_endian(uint64_t n, int count = 4)
{
    std::string out;
    for (int i = count - 1; i >= 0; --i) {
        out += static_cast<char>(n >> (8 * i) & 0xFF);
    }
    return out;
}

}  // namespace kevra::testing
