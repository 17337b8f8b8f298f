#include "songs/mp4/m4a_details.h"

namespace kevra {

bool is_m4a(std::string_view /*start*/)
{
    return false;
}

SongDetails read_m4a(const ByteSource& /*bytes*/)
{
    return {};
}

}  // namespace kevra
