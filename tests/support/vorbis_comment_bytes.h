#pragma once
// Vorbis comments made byte by byte, for the tests of the FLAC, Ogg Vorbis and Ogg Opus
// readers, which share them as their tag.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/byte_order_bytes.h"

namespace kevra::testing {

// A comment of these "KEY=value" entries (UTF-8) in this order.
inline std::string vorbis_comment(const std::vector<std::string>& entries, std::string_view vendor = "Kevra tests")
{
    std::string out = little_endian(static_cast<uint32_t>(vendor.size())) + std::string(vendor) +
                      little_endian(static_cast<uint32_t>(entries.size()));
    for (const std::string& entry : entries) {
        out += little_endian(static_cast<uint32_t>(entry.size())) + entry;
    }
    return out;
}

}  // namespace kevra::testing
