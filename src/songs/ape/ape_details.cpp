#include "songs/ape/ape_details.h"

namespace kevra {

bool is_ape(std::string_view /*start*/)
{
    return false;
}

SongDetails read_ape(const ByteSource& /*bytes*/)
{
    return {};
}

}  // namespace kevra
