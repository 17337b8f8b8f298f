#include "songs/riff/wav_details.h"

namespace kevra {

bool is_wav(std::string_view /*start*/)
{
    return false;
}

SongDetails read_wav(const ByteSource& /*bytes*/)
{
    return {};
}

}  // namespace kevra
