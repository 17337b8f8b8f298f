#pragma once
// What a song is looked up by.

#include <cstdint>
#include <optional>

#include "core/text.h"

namespace kevra {

struct SongQuery {
    Text title = {};  // as written: trimmed, every run of white space one space
    Text singer = {};  // likewise
    std::optional<int32_t> length_seconds = {};  // the song's length in whole seconds, when known
    bool tag_read = false;  // false when no tag (ID3v1 or ID3v2) could be read
    // The lyric the song carries in its tags, UTF-8 bytes; empty when it carries none.
    Text embedded_lyric = {};
};

}  // namespace kevra
