#include "songs/ogg/opus_details.h"

namespace kevra {

bool is_ogg_opus(std::string_view /*start*/)
{
    return false;
}

SongDetails read_ogg_opus(const ByteSource& /*bytes*/)
{
    return {};
}

}  // namespace kevra
