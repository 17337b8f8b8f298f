#pragma once
// Monkey's Audio files made byte by byte: the header of each layout, and APE tags.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/byte_order_bytes.h"

namespace kevra::testing {

struct ApeCounts {
    uint32_t blocks_per_frame = 73728 * 4;
    uint32_t final_frame_blocks = 0;
    uint32_t total_frames = 0;
    uint32_t sample_rate = 44100;
};

// "MAC ", a version of 3.98 or later, a descriptor of descriptor_size bytes (52 as
// written) and the header after it, for 16-bit stereo.
inline std::string ape_header(uint16_t version, const ApeCounts& counts, uint32_t descriptor_size = 52)
{
    std::string descriptor = "MAC " + little_endian(version, 2) + little_endian(0, 2) + little_endian(descriptor_size) +
                             little_endian(24) + little_endian(counts.total_frames * 4);
    descriptor.resize(descriptor_size, '\0');
    return descriptor + little_endian(2000, 2) + little_endian(0, 2) + little_endian(counts.blocks_per_frame) +
           little_endian(counts.final_frame_blocks) + little_endian(counts.total_frames) + little_endian(16, 2) +
           little_endian(2, 2) + little_endian(counts.sample_rate);
}

// "MAC " and a version before 3.98 with the header that follows it directly; the
// blocks per frame come from the version and the compression level.
inline std::string old_ape_header(uint16_t version, uint16_t compression_level, const ApeCounts& counts)
{
    return "MAC " + little_endian(version, 2) + little_endian(compression_level, 2) + little_endian(0, 2) +
           little_endian(2, 2) + little_endian(counts.sample_rate) + little_endian(0) + little_endian(0) +
           little_endian(counts.total_frames) + little_endian(counts.final_frame_blocks);
}

struct ApeItem {
    std::string key;
    std::string value;
    uint32_t flags = 0;  // bits 1 and 2: 0 text, 1 binary, 2 link
};

inline std::string ape_item(const ApeItem& item)
{
    return little_endian(static_cast<uint32_t>(item.value.size())) + little_endian(item.flags) + item.key + '\0' +
           item.value;
}

// A 32-byte header or footer of a tag of version 2000 (or 1000, which has no header).
inline std::string ape_tag_frame(uint32_t version, uint32_t tag_size, uint32_t item_count, uint32_t flags)
{
    return "APETAGEX" + little_endian(version) + little_endian(tag_size) + little_endian(item_count) +
           little_endian(flags) + std::string(8, '\0');
}

inline constexpr uint32_t kApeHasHeader = 0x80000000u;
inline constexpr uint32_t kApeIsHeader = 0x20000000u;

// An APEv2 tag with a header: header, items, footer.
inline std::string ape_tag(const std::vector<ApeItem>& items)
{
    std::string body;
    for (const ApeItem& item : items) {
        body += ape_item(item);
    }
    const auto size = static_cast<uint32_t>(body.size() + 32);
    const auto count = static_cast<uint32_t>(items.size());
    return ape_tag_frame(2000, size, count, kApeHasHeader | kApeIsHeader) + body +
           ape_tag_frame(2000, size, count, kApeHasHeader);
}

}  // namespace kevra::testing
