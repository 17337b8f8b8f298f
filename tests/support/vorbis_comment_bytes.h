#pragma once
// Vorbis comments made byte by byte, for the tests of the FLAC, Ogg Vorbis and Ogg Opus
// readers, which share them as their tag.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kevra::testing {

// n in four bytes, least significant first, as Vorbis comments, Ogg and Opus store it.
inline std::string little_endian_32(uint32_t n)
{
    return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n >> 16 & 0xFF),
            static_cast<char>(n >> 24)};
}

// A comment of these "KEY=value" entries (UTF-8) in this order.
inline std::string vorbis_comment(const std::vector<std::string>& entries, std::string_view vendor = "Kevra tests")
{
    std::string out = little_endian_32(static_cast<uint32_t>(vendor.size())) + std::string(vendor) +
                      little_endian_32(static_cast<uint32_t>(entries.size()));
    for (const std::string& entry : entries) {
        out += little_endian_32(static_cast<uint32_t>(entry.size())) + entry;
    }
    return out;
}

}  // namespace kevra::testing
