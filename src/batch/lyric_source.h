#pragma once
// Where the download run gets each song's lyric from.

#include <cstdint>
#include <functional>

#include "core/text.h"
#include "lookup/lookup_lyric.h"

namespace kevra {

// The lyric for a song's title and singer: its text, or the empty text with whether a
// site failed to answer.
using LyricSource = std::function<LyricAnswer(const Text& title, const Text& singer)>;

// The lyric lookup with the built-in sites, asking the site that source names (the
// lookup's source numbers; 0 chooses by probe for every song).
LyricSource site_lyric_source(int32_t source);

}  // namespace kevra
