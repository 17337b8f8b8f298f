#pragma once
// The APE tag some editors put at the end of an MP3 file, before any ID3v1 tag.

#include <cstdint>
#include <string_view>

namespace kevra {

// The footer's size, which the bytes before a tag's end must hold to tell whether an
// APE tag ends there.
inline constexpr int32_t kApeFooterSize = 32;

// The bytes the APE tag ending at the end of before_end takes (its header, items and
// footer), or 0 when no APE footer ends there. The size comes from the footer and is
// not checked against the file.
int64_t ape_tag_size(std::string_view before_end);

}  // namespace kevra
