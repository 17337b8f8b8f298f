#include "songs/flac/flac_details.h"

namespace kevra {

bool is_flac(std::string_view /*start*/)
{
    return false;
}

SongDetails read_flac(const ByteSource& /*bytes*/)
{
    return {};
}

}  // namespace kevra
