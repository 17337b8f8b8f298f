#pragma once
// Numbers stored least significant byte first, as most song containers store them.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kevra {

// The unsigned number in the count bytes (at most 8) of bytes from at on, which the
// caller has made sure bytes hold.
inline uint64_t little_endian_at(std::string_view bytes, std::size_t at, std::size_t count = 4)
{
    uint64_t n = 0;
    for (std::size_t i = count; i-- > 0;) {
        n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return n;
}

}  // namespace kevra
