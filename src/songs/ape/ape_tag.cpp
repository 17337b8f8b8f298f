/*
 * Reads an APE tag from the bytes that end where the tag ends. ape_footer parses the last 32
 * bytes, ape_tag_size derives the whole tag's span from that footer, and ape_item_texts walks the
 * items the footer counts, keeping the first text value of each wanted key. Sizes come from the
 * file and are bounded only by the bytes handed in.
 */
#include "songs/ape/ape_tag.h"

#include "core/os_text.h"
#include "core/text_spacing.h"
#include "songs/byte_order.h"

namespace kevra {

namespace {

// Bit 31 of the footer's flags, set when a header of the footer's size comes before the items.
constexpr uint32_t kHasHeader = 0x80000000u;
// Bits 1 and 2 of an item's flags: 0 for UTF-8 text, else binary data or a link.
constexpr uint32_t kItemKind = 0x6u;
constexpr std::size_t kItemHeaderSize = 8;

bool same_key(std::string_view key, std::string_view lower_case)
{
    if (key.size() != lower_case.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i] >= 'A' && key[i] <= 'Z' ? static_cast<char>(key[i] - 'A' + 'a') : key[i];
        if (c != lower_case[i]) {
            return false;
        }
    }
    return true;
}

void take_name(Text& name, std::string_view utf8)
{
    if (name.empty()) {
        name = collapse_white_space(utf8_to_text(utf8));
    }
}

}  // namespace

std::optional<ApeFooter> ape_footer(std::string_view before_end)
{
    if (before_end.size() < static_cast<std::size_t>(kApeFooterSize)) {
        return std::nullopt;
    }
    const std::string_view footer = before_end.substr(before_end.size() - kApeFooterSize);
    // The footer's size field counts the items plus the footer, so a value below 32 cannot be a
    // tag; items_size is what remains, so a field of 132 gives 100 item bytes.
    const int64_t tag_size = little_endian_at(footer, 12);
    if (!footer.starts_with("APETAGEX") || tag_size < kApeFooterSize) {
        return std::nullopt;
    }
    return ApeFooter{tag_size - kApeFooterSize, little_endian_at(footer, 16),
                     (little_endian_at(footer, 20) & kHasHeader) != 0};
}

int64_t ape_tag_size(std::string_view before_end)
{
    const std::optional<ApeFooter> footer = ape_footer(before_end);
    if (!footer) {
        return 0;
    }
    // With items_size 100 and a header the tag takes 32 + 100 + 32 = 164 bytes; without a header
    // it takes 132.
    return (footer->has_header ? kApeFooterSize : 0) + footer->items_size + kApeFooterSize;
}

TagTexts ape_item_texts(std::string_view items, uint64_t item_count)
{
    TagTexts texts;
    std::size_t at = 0;
    for (uint64_t n = 0; n < item_count && items.size() - at >= kItemHeaderSize; ++n) {
        const std::size_t value_size = little_endian_at(items, at);
        const uint32_t flags = little_endian_at(items, at + 4);
        const std::size_t key_end = items.find('\0', at + kItemHeaderSize);
        // value_size is checked against the bytes left after the key, so a value reaching past
        // items stops the walk instead of being read beyond it.
        if (key_end == std::string_view::npos || value_size > items.size() - key_end - 1) {
            break;
        }
        const std::string_view key = items.substr(at + kItemHeaderSize, key_end - at - kItemHeaderSize);
        const std::string_view value = items.substr(key_end + 1, value_size);
        at = key_end + 1 + value_size;
        if ((flags & kItemKind) != 0) {
            continue;
        }
        const std::string_view first_value = value.substr(0, value.find('\0'));
        if (same_key(key, "title")) {
            take_name(texts.title, first_value);
        } else if (same_key(key, "artist")) {
            take_name(texts.singer, first_value);
        } else if (same_key(key, "lyrics") && texts.lyric.empty()) {
            texts.lyric = first_value;
        }
    }
    return texts;
}

}  // namespace kevra
