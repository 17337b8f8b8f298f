/*
 * Serves the lyric read from the song's own tags as a source that makes no request.
 */
#include "lookup/sources/sources.h"

namespace kevra {

namespace {

class EmbeddedSource : public LyricSource {
public:
    Text name() const override { return "歌曲文件"; }

    LyricAnswer find(const SongQuery& song) const override
    {
        // A song with no embedded lyric gets an empty answer with no source named.
        if (song.embedded_lyric.empty()) {
            return {};
        }
        return {.lyric = song.embedded_lyric, .encoding = AnswerEncoding::Utf8, .source = name()};
    }
};

}  // namespace

std::unique_ptr<LyricSource> make_embedded_source(const SourceSettings&)
{
    return std::make_unique<EmbeddedSource>();
}

}  // namespace kevra
