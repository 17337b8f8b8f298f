#pragma once
// The names of an ID3v1 tag as written, for the song's details (read_song_tag of
// song_tag.h keeps its own, space-free reading for its callers).

#include <cstdint>
#include <optional>
#include <string_view>

#include "songs/id3/tag_texts.h"

namespace kevra {

inline constexpr int32_t kId3v1Size = 128;

// The title, artist and album of the ID3v1 tag that ends file_end (the file's last
// bytes), each cut at its first zero byte, trimmed and with every run of white space
// one space; nothing when file_end is shorter than a tag or its last 128 bytes do not
// begin with "TAG" in any letter case.
std::optional<TagTexts> id3v1_texts(std::string_view file_end);

}  // namespace kevra
