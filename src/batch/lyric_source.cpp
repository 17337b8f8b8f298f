#include "batch/lyric_source.h"

#include "lookup/lookup_lyric.h"

namespace kevra {

LyricSource site_lyric_source(int32_t source)
{
    return [source](const SongQuery& song) {
        return lookup_lyric(remove_all_spaces(song.title), remove_all_spaces(song.singer), source);
    };
}

}  // namespace kevra
