#pragma once
// The one shape of every place a lyric can come from: the lyric a song carries, the
// two lyric sites, LRCLIB, and the sources chosen by the settings, which ask those in
// turn.

#include "core/text.h"
#include "lookup/song_query.h"

namespace kevra {

// How a lyric's bytes are encoded; the lyric file gets them as they are.
enum class AnswerEncoding {
    CodePage,  // the program's code page, as the two lyric sites give their lyrics
    Utf8,      // as LRCLIB and the songs' tags give them
};

// What one lookup came to.
struct LyricAnswer {
    // The lyric text as the source gave it, or the empty text when nothing was found or
    // the lookup failed.
    Text lyric = {};
    AnswerEncoding encoding = AnswerEncoding::CodePage;
    // True when the lyric is empty because a source did not answer properly (no
    // answer, an error status, a body cut short) rather than because it has no lyric.
    bool site_failed = false;
    // True only when the source said the song is instrumental: it has no lyric to
    // give, which is no failure.
    bool instrumental = false;
    // The name() of the source that gave the lyric or told that the song is
    // instrumental; empty when none did.
    Text source = {};

    friend bool operator==(const LyricAnswer&, const LyricAnswer&) = default;
};

class LyricSource {
public:
    virtual ~LyricSource() = default;
    // The source as the run's log names it.
    virtual Text name() const = 0;
    // The lyric for song, with source set to name() when it gives one or says the
    // song is instrumental. Called from several threads at once.
    virtual LyricAnswer find(const SongQuery& song) const = 0;
};

}  // namespace kevra
