#pragma once
// A lyric source whose answers a test writes as a function, for the tests of whatever
// runs a download.

#include <functional>
#include <memory>
#include <utility>

#include "lookup/lyric_source.h"

namespace kevra::testing {

class FunctionSource : public LyricSource {
public:
    using Answer = std::function<LyricAnswer(const SongQuery& song)>;

    explicit FunctionSource(Answer answer) : answer_(std::move(answer)) {}

    Text name() const override { return "function"; }
    LyricAnswer find(const SongQuery& song) const override { return answer_(song); }

private:
    Answer answer_;
};

// A source that finds nothing, for windows whose runs need no lyrics.
inline std::unique_ptr<LyricSource> no_lyrics()
{
    return std::make_unique<FunctionSource>([](const SongQuery&) { return LyricAnswer(); });
}

}  // namespace kevra::testing
