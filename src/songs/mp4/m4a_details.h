#pragma once
// MP4 audio files (.m4a): the iTunes-style tag under moov/udta/meta/ilst and the
// movie's length in moov/mvhd.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// True when start begins with an "ftyp" box of a plausible size.
bool is_m4a(std::string_view start);

// The title ("\xA9nam"), singer ("\xA9ART") and lyric ("\xA9lyr") items of the tag,
// each the first UTF-8 value of its first item, and the length from the movie header.
// Walks the top-level boxes by offset up to the first "moov" and reads within it only
// box headers, the movie header and the values of those three items: never the audio
// ("mdat") nor the cover art.
SongDetails read_m4a(const ByteSource& bytes);

}  // namespace kevra
