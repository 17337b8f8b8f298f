#pragma once
// FLAC files.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

bool is_flac(std::string_view start);
SongDetails read_flac(const ByteSource& bytes);

}  // namespace kevra
