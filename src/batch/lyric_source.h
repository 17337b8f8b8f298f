#pragma once
// Where the download run gets each song's lyric from.

#include <cstdint>
#include <functional>

#include "batch/song_lyric.h"
#include "lookup/lookup_lyric.h"

namespace kevra {

// The lyric for a song: its text, or the empty text with whether a source failed to
// answer.
using LyricSource = std::function<LyricAnswer(const SongQuery& song)>;

// The lyric lookup with the built-in sites, asking the site that source names (the
// lookup's source numbers; 0 chooses by probe for every song). The sites are asked
// with every space removed from the title and the singer, the form they match.
LyricSource site_lyric_source(int32_t source);

}  // namespace kevra
