#pragma once
// The Vorbis comment, the tag of FLAC, Ogg Vorbis and Ogg Opus files: a vendor string
// and a list of "KEY=value" entries in UTF-8, every length and count a little-endian
// 32-bit number.

#include <string_view>

#include "songs/song_details.h"

namespace kevra {

// The names and lyric a Vorbis comment gives (no length; tag_found is true). Keys match
// in any letter case and may repeat: the first value that is not empty counts. The
// title comes from TITLE, the singer from ARTIST; the lyric from LYRICS, else from
// UNSYNCEDLYRICS. No length or count is trusted beyond the bytes of comment: the
// entries that fit are read, and an entry cut short ends the list.
SongDetails read_vorbis_comment(std::string_view comment);

}  // namespace kevra
