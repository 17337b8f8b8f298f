#pragma once
// The title and singer a song's file name gives, for songs whose tags give no title.

#include "core/text.h"

namespace kevra {

struct NameParts {
    Text title;   // trimmed, every run of white space one space
    Text singer;  // likewise; empty when the name does not say

    friend bool operator==(const NameParts&, const NameParts&) = default;
};

// The parts of a song's base name (without its extension). A leading track number is
// dropped first: one to three digits (or a disc and a track, "1-01"), followed by
// " - ", ". ", "." or, for a number of two or more digits or with a disc, a space; a
// single digit followed by a space stays, since it more often begins a name ("2
// Unlimited") than numbers a track. The rest splits at its first " - " into singer and
// title; a rest without one is the title alone.
NameParts name_parts(const Text& base_name);

}  // namespace kevra
