#pragma once
// Stands in for the lyric sites in the tests of whatever runs a download: answers each
// title from a table, records what it was asked, and lets a test act from inside a
// lookup, where the real one would be waiting for the network. The run asks it from
// its worker threads, several songs at once.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/function_source.h"
#include "core/abandon.h"
#include "core/text.h"

namespace kevra::testing {

// The source that StubLyrics names for every lyric it gives, as the log shows it.
inline constexpr const char* kStubLyricsSource = "stub site";

class StubLyrics {
public:
    // The lyric for each title (GBK bytes); any other title finds nothing.
    std::map<std::string, std::string> lyrics;
    // Runs inside every lookup, on the worker thread that makes it, after it has been
    // recorded in asked, with how many lookups were asked so far (this one included).
    std::function<void(std::size_t asked_so_far)> while_answering;
    // Every lookup in order, as title "/" singer; safe to read once the run has ended.
    std::vector<Text> asked;

    // Waits, as a site that never answers makes a lookup wait, until the run abandons
    // the lookups of the calling worker.
    static void stall_until_abandoned()
    {
        while (!waits_abandoned()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The source to hand to the run; the stub must outlive it.
    FunctionSource source()
    {
        return FunctionSource([this](const SongQuery& song) { return answer(song.title, song.singer); });
    }

private:
    LyricAnswer answer(const Text& title, const Text& singer)
    {
        std::size_t asked_so_far = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            asked.push_back(concat_text(title, "/", singer));
            asked_so_far = asked.size();
        }
        if (while_answering) {
            while_answering(asked_so_far);
        }
        const auto found = lyrics.find(title.str());
        LyricAnswer answer;
        if (found != lyrics.end()) {
            answer.lyric = Text(found->second);
            answer.source = kStubLyricsSource;
        }
        return answer;
    }

    std::mutex mutex_;
};

}  // namespace kevra::testing
