#pragma once
// Stands in for the lyric sites in the tests of whatever runs a download: answers each
// title from a table, records what it was asked, and lets a test act from inside a
// lookup, where the real one would be waiting for the network.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "batch/lyric_source.h"
#include "core/text.h"

namespace kevra::testing {

// The source that StubLyrics names for every lyric it gives, as the log shows it.
inline constexpr const char* kStubLyricsSource = "stub site";

class StubLyrics {
public:
    // The lyric for each title (GBK bytes); any other title finds nothing.
    std::map<std::string, std::string> lyrics;
    // Runs inside every lookup, after it has been recorded in asked.
    std::function<void()> while_answering;
    // Every lookup in order, as title "/" singer.
    std::vector<Text> asked;

    // The source to hand to the run; the stub must outlive it.
    LyricSource source()
    {
        return [this](const SongQuery& song) { return answer(song.title, song.singer); };
    }

private:
    LyricAnswer answer(const Text& title, const Text& singer)
    {
        asked.push_back(concat_text(title, "/", singer));
        if (while_answering) {
            while_answering();
        }
        const auto found = lyrics.find(title.str());
        LyricAnswer answer;
        if (found != lyrics.end()) {
            answer.lyric = Text(found->second);
            answer.source = kStubLyricsSource;
        }
        return answer;
    }
};

}  // namespace kevra::testing
