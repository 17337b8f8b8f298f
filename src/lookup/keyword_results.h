#pragma once
// The result region of a keyword-site search page, and the one result chosen from it.

#include <cstdint>

#include "core/text.h"

namespace kevra {

// The three lists of the result region, in page order; element i of each describes
// result i.
struct KeywordResults {
    TextArray singers;
    TextArray songs;
    TextArray downloads;
};

// The lists of the region between the page's result markers; empty lists when a marker
// is missing.
KeywordResults collect_results(const Text& page);

// The number of the result whose lyric to download for match_text (the title followed
// by the singer), or 0 for none. A result matches when its singer text, or its song
// text, stands in match_text (letter case exact):
// - the last result whose singer and song both match;
// - else, when any singer matches, result 1;
// - else the last result whose song matches.
// When the singer or the song list is shorter than the download list, the lists do not
// describe the same results, and none is chosen.
int32_t choose_result(const KeywordResults& results, const Text& match_text);

}  // namespace kevra
