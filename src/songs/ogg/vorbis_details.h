#pragma once
// Ogg Vorbis files.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

bool is_ogg_vorbis(std::string_view start);
SongDetails read_ogg_vorbis(const ByteSource& bytes);

}  // namespace kevra
