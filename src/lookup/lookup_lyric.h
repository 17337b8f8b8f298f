#pragma once
// The one entry through which the rest of the program asks for a lyric.

#include <cstdint>

#include "core/text.h"
#include "lookup/lyric_sites.h"

namespace kevra {

// Which site lookup_lyric asks.
inline constexpr int32_t kSourceByProbe = 0;
inline constexpr int32_t kSourceFormSite = 1;
inline constexpr int32_t kSourceKeywordSite = 2;

// What one lookup came to.
struct LyricAnswer {
    // The lyric text, returned unchanged from the site that was asked, or the empty
    // text when nothing was found, the lookup failed or source names no site. The two
    // lyric sites' lyrics are in the program's code page; LRCLIB's are the UTF-8 bytes
    // the service gave.
    Text lyric;
    // True when the lyric is empty because the site did not answer properly (no answer,
    // an error status, a body cut short) rather than because it has no lyric.
    bool site_failed = false;
    // True only when the service said the song is instrumental: it has no lyric to
    // give, which is no failure.
    bool instrumental = false;
    // The name of the service that gave the lyric or told that the song is
    // instrumental, as the run's log shows it; empty when none did.
    Text source = {};

    friend bool operator==(const LyricAnswer&, const LyricAnswer&) = default;
};

// The lyric for one song from the site that source names.
LyricAnswer lookup_lyric(const Text& title, const Text& singer, int32_t source,
                         const LyricSites& sites = built_in_lyric_sites());

}  // namespace kevra
