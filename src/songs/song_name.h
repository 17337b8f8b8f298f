#pragma once
// The name a song's lyric file is made from.

#include "core/text.h"

namespace kevra {

// The file name part of path: what follows the last separator that is followed by a
// name (on Windows also the last "/" or drive colon), character-aware, so a GBK
// character's second byte is never taken for a separator. Without with_extension the
// extension is cut off: the last "." of the name and what follows it, unless a space
// follows that ".".
Text song_base_name(const Text& path, bool with_extension = false);

}  // namespace kevra
