#pragma once
// The lookups of one run's songs, made on worker threads up to jobs at once and handed
// to the run's own thread strictly in song order, so that the run writes and logs every
// song exactly as it would if it looked them up one after another.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "lookup/lyric_source.h"
#include "run/song_lyric.h"
#include "core/abandon.h"
#include "core/text.h"

namespace kevra {

// What was found out about one song: what it was looked up by, and the answer.
struct SongLookup {
    SongQuery query;
    LyricAnswer answer;
};

class SongLookups {
public:
    // How long the taking thread waits for a result before it lets the caller act
    // again: short enough that the window never seems to hang.
    static constexpr std::chrono::milliseconds kSlice{10};

    // Starts looking up songs (read-only for the object's whole life) with lyrics,
    // which must answer jobs threads at once. The workers read each song's
    // tags and ask lyrics for it, the songs in list order; with jobs = 1 the services
    // are therefore asked exactly as a run of one song after another asks them. They
    // run ahead of the taker by at most 2 × jobs songs, so that the results waiting to
    // be taken stay few however long the list is.
    SongLookups(const TextArray& songs, const LyricSource& lyrics, int32_t jobs);
    // Abandons whatever is in flight (every network wait of the workers ends as a
    // failure within a slice) and joins the workers.
    ~SongLookups();
    SongLookups(const SongLookups&) = delete;
    SongLookups& operator=(const SongLookups&) = delete;

    // The next song's lookup, the songs in list order. Until it is there, and once
    // before it is taken, keep_waiting runs on the calling thread at least every
    // kSlice (the window handles its events there); nothing when keep_waiting says
    // false, and the caller then takes no more. When the system gave no thread for the
    // lookups, the calling thread makes each one itself.
    std::optional<SongLookup> take(const std::function<bool()>& keep_waiting);

private:
    // Starts count more workers, one after another, unless the lookups are abandoned.
    void start_workers(int32_t count);
    void work();
    SongLookup look_up(int32_t song) const;

    const TextArray& songs_;
    const LyricSource& lyrics_;
    const int32_t ahead_;
    std::mutex mutex_;
    // Tells the taker that a result came, and the workers that a song may be claimed.
    std::condition_variable result_ready_;
    std::condition_variable song_free_;
    // Raised when the lookups are abandoned; the workers' network waits watch it.
    AbandonFlag abandoned_{false};
    // The next song to be claimed by a worker, and how many were taken (1-based songs).
    int32_t next_song_ = 1;
    int32_t taken_ = 0;
    // The results of songs taken_ + 1 ... taken_ + ahead_, song n at (n - 1) % ahead_.
    std::vector<std::optional<SongLookup>> results_;
    // The first worker, and the others, which the first one starts.
    std::thread first_worker_;
    bool no_workers_ = false;
    std::vector<std::thread> more_workers_;
};

}  // namespace kevra
