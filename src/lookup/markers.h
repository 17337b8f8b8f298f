#pragma once
// Pieces of a page found between a start marker and an end marker.

#include "core/text.h"

namespace kevra {

// The bytes after the first occurrence of start up to the first end after it, matched
// exactly; empty when either marker is missing.
Text text_between(const Text& text, const Text& start, const Text& end);

// Every piece after an occurrence of start up to the next end, matched ignoring the
// case of letters, in page order; list is emptied first. The end is looked for from
// the start marker's second byte on, and the next start from the end marker's second
// byte on, so a start inside a piece begins nothing. A start with no end after it ends
// the collection and adds no piece.
void collect_between(const Text& text, const Text& start, const Text& end, TextArray& list);

}  // namespace kevra
