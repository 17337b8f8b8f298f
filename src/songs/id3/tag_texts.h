#pragma once
// The names and the lyric one tag gives a song.

#include <string>

#include "core/text.h"

namespace kevra {

struct TagTexts {
    // Each as written in the tag: trimmed, every run of white space one space.
    Text title;
    Text singer;
    Text album;
    // In UTF-8, as the tag holds it; empty when the tag holds none.
    std::string lyric;

    friend bool operator==(const TagTexts&, const TagTexts&) = default;
};

}  // namespace kevra
