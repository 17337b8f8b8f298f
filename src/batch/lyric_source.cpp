#include "batch/lyric_source.h"

#include "lookup/lookup_lyric.h"

namespace kevra {

LyricSource site_lyric_source(int32_t source)
{
    return [source](const Text& title, const Text& singer) { return lookup_lyric(title, singer, source); };
}

}  // namespace kevra
