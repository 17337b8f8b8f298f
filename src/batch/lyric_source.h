#pragma once
// Where the download run gets each song's lyric from.

#include <cstdint>
#include <functional>

#include "core/text.h"

namespace kevra {

// The lyric text for a song's title and singer, or the empty text when none was found.
using LyricSource = std::function<Text(const Text& title, const Text& singer)>;

// The lyric lookup with the built-in sites, asking the site that source names (the
// lookup's source numbers; 0 chooses by probe for every song).
LyricSource site_lyric_source(int32_t source);

}  // namespace kevra
