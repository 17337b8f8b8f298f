#pragma once
// Unsigned numbers stored in a song file's bytes, in either byte order: most containers
// (RIFF, ASF, Ogg, Monkey's Audio, APE and Vorbis comments) store the least significant
// byte first, MP4, FLAC, MPEG and ID3v2 the most significant first.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kevra {

// The number in the count bytes (at most 8) of bytes from at on, least significant
// first; the caller has made sure bytes hold them.
inline uint64_t little_endian_at(std::string_view bytes, std::size_t at, std::size_t count = 4)
{
    uint64_t n = 0;
    for (std::size_t i = count; i-- > 0;) {
        n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return n;
}

// The number in the count bytes (at most 8) of bytes from at on, most significant
// first; the caller has made sure bytes hold them.
inline uint64_t big_endian_at(std::string_view bytes, std::size_t at, std::size_t count = 4)
{
    uint64_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return n;
}

}  // namespace kevra
