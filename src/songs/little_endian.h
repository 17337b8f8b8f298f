#pragma once
// Little-endian numbers in the headers of RIFF, Monkey's Audio and APE tags.

#include <cstdint>
#include <string_view>

namespace kevra {

// The number of count bytes (at most 4) at at; bytes holds them.
inline uint32_t little_endian_at(std::string_view bytes, std::size_t at, int count = 4)
{
    uint32_t n = 0;
    for (int i = count - 1; i >= 0; --i) {
        n = n << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return n;
}

}  // namespace kevra
