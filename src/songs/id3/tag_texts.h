#pragma once
// The names one tag gives a song.

#include "core/text.h"

namespace kevra {

// Each as written in the tag: trimmed, every run of white space one space.
struct TagTexts {
    Text title;
    Text singer;
    Text album;

    friend bool operator==(const TagTexts&, const TagTexts&) = default;
};

}  // namespace kevra
