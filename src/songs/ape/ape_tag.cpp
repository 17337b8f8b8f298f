#include "songs/ape/ape_tag.h"

namespace kevra {

namespace {

constexpr uint32_t kHasHeader = 0x80000000u;

uint32_t little_endian_at(std::string_view bytes, std::size_t at)
{
    uint32_t n = 0;
    for (int i = 3; i >= 0; --i) {
        n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return n;
}

}  // namespace

int64_t ape_tag_size(std::string_view before_end)
{
    if (before_end.size() < static_cast<std::size_t>(kApeFooterSize)) {
        return 0;
    }
    const std::string_view footer = before_end.substr(before_end.size() - kApeFooterSize);
    if (!footer.starts_with("APETAGEX")) {
        return 0;
    }
    // The size counts the items and the footer; a header, when there is one, comes on top.
    const int64_t size = little_endian_at(footer, 12);
    return size + ((little_endian_at(footer, 20) & kHasHeader) != 0 ? kApeFooterSize : 0);
}

}  // namespace kevra
