#pragma once
// Little-endian numbers for the song files the tests make byte by byte (RIFF chunks,
// Monkey's Audio headers, APE tags).

#include <cstdint>
#include <string>

namespace kevra::testing {

// n in count bytes, lowest first.
inline std::string little_endian(uint32_t n, int count = 4)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += static_cast<char>(n >> (8 * i) & 0xFF);
    }
    return out;
}

}  // namespace kevra::testing
