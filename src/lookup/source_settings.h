#pragma once
// What the lyric sources are made with.

#include <string>

#include "core/text.h"
#include "lookup/lyric_sites.h"

namespace kevra {

// The choice of every song's sources: "auto" asks several in turn (chosen_sources.h);
// any other value is the name of one row of the source table, asked alone.
inline constexpr const char* kAutoSources = "auto";

struct SourceSettings {
    std::string choice = kAutoSources;
    // The LRCLIB service's address, "http://" or "https://" + host[:port][/path],
    // without a "/" at its end.
    Text lrclib_url = {};
    LyricSites sites = {};
};

}  // namespace kevra
