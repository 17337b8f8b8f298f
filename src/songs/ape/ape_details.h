#pragma once
// Monkey's Audio files.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

bool is_ape(std::string_view start);
SongDetails read_ape(const ByteSource& bytes);

}  // namespace kevra
