#include "songs/asf/wma_details.h"

namespace kevra {

bool is_wma(std::string_view /*start*/)
{
    return false;
}

SongDetails read_wma(const ByteSource& /*bytes*/)
{
    return {};
}

}  // namespace kevra
