#pragma once
// Where the download run gets each song's lyric from.

#include <memory>

#include "lookup/lyric_source.h"
#include "run/settings.h"

namespace kevra {

// The sources that settings choose (lookup/chosen_sources.h), with the real echo
// probe. Their LRCLIB clients, with their connections, serve every song of every run
// made with them.
std::unique_ptr<LyricSource> lyric_source(const Settings& settings);

}  // namespace kevra
