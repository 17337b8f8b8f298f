#pragma once
// Ogg Opus files.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

bool is_ogg_opus(std::string_view start);
SongDetails read_ogg_opus(const ByteSource& bytes);

}  // namespace kevra
