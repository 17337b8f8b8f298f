#pragma once
// The APE tag (version 1 or 2) at the end of a file, before any ID3v1 tag: Monkey's
// Audio files carry their names and lyric in it, and some editors put one on MP3 files.

#include <cstdint>
#include <optional>
#include <string_view>

#include "songs/id3/tag_texts.h"

namespace kevra {

// The footer's size, which the bytes before a tag's end must hold to tell whether an
// APE tag ends there.
inline constexpr int32_t kApeFooterSize = 32;

// What the footer ending a tag tells, unchecked against the file.
struct ApeFooter {
    int64_t items_size = 0;  // the bytes of the items between the header (if any) and the footer
    uint64_t item_count = 0;
    bool has_header = false;  // a header of the footer's size before the items
};

// The footer that ends before_end, or nothing when no APE footer ("APETAGEX") ends
// there or its size does not count the footer itself.
std::optional<ApeFooter> ape_footer(std::string_view before_end);

// The bytes the APE tag ending at the end of before_end takes (its header, items and
// footer), or 0 when no APE footer ends there. The size comes from the footer and is
// not checked against the file.
int64_t ape_tag_size(std::string_view before_end);

// The title ("Title"), singer ("Artist") and lyric ("Lyrics") among the first
// item_count items of a tag held in items (each: a 32-bit value size, 32-bit flags, a
// key ended by a zero byte, the value). Keys match in any letter case; only text items
// count, each its first value (values are separated by zero bytes) and each name the
// first non-empty one, converted from UTF-8, trimmed and with every run of white space
// one space; the lyric stays UTF-8 as written. An item cut off by the end of items ends
// the reading.
TagTexts ape_item_texts(std::string_view items, uint64_t item_count);

}  // namespace kevra
