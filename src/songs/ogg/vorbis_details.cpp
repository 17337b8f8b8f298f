#include "songs/ogg/vorbis_details.h"

namespace kevra {

bool is_ogg_vorbis(std::string_view /*start*/)
{
    return false;
}

SongDetails read_ogg_vorbis(const ByteSource& /*bytes*/)
{
    return {};
}

}  // namespace kevra
