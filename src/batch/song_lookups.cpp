/*
 * Looks up lyrics for a list of songs on worker threads while the caller takes the results
 * strictly in list order. The constructor sizes a ring of ahead_ result slots and starts the
 * workers. Each worker claims the next song under mutex_ and queries it with the lock released.
 * take hands over slots one by one, and the destructor stops and joins the workers. A worker
 * starts song n only when n is at most taken_ + ahead_, so its slot (n-1) % ahead_ has already
 * been emptied.
 */
#include "batch/song_lookups.h"

#include <algorithm>
#include <utility>

namespace kevra {

SongLookups::SongLookups(const TextArray& songs, const LyricSource& lyrics, int32_t jobs)
    : songs_(songs), lyrics_(lyrics), ahead_(2 * std::max(jobs, 1)), results_(static_cast<std::size_t>(ahead_))
{
    // No more workers than songs; with ahead_ at 4 and taken_ at 0, songs 1 to 4 may start, and
    // song 5 waits until take empties slot 0.
    const int32_t workers = std::min(std::max(jobs, 1), songs.size());
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int32_t n = 0; n < workers; ++n) {
        workers_.emplace_back([this] { work(); });
    }
}

SongLookups::~SongLookups()
{
    {
        // Raised under the lock, so that no worker misses it between its check and its
        // wait.
        const std::lock_guard<std::mutex> lock(mutex_);
        abandoned_ = true;
    }
    song_free_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

std::optional<SongLookup> SongLookups::take(const std::function<bool()>& keep_waiting)
{
    std::unique_lock<std::mutex> lock(mutex_);
    std::optional<SongLookup>& slot = results_[static_cast<std::size_t>(taken_ % ahead_)];
    while (true) {
        // Run with the lock released: the window's handlers may take their time.
        lock.unlock();
        // Returning false leaves the slot filled for a later take.
        const bool go_on = keep_waiting();
        lock.lock();
        if (!go_on) {
            return std::nullopt;
        }
        if (slot) {
            break;
        }
        // The wait is bounded by kSlice, so keep_waiting is asked again at least that often.
        result_ready_.wait_for(lock, kSlice, [&] { return slot.has_value(); });
    }
    std::optional<SongLookup> result = std::move(slot);
    slot.reset();
    ++taken_;
    // Emptying a slot raises taken_ by one, which lets one waiting worker start a song.
    song_free_.notify_one();
    return result;
}

void SongLookups::work()
{
    const AbandonWatch watch(abandoned_);
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        song_free_.wait(lock, [&] { return abandoned_ || next_song_ > songs_.size() || next_song_ <= taken_ + ahead_; });
        if (abandoned_ || next_song_ > songs_.size()) {
            return;
        }
        const int32_t song = next_song_++;
        const Text& path = songs_.at(song);
        // The query and the lookup run unlocked so that the workers overlap; a worker that is in
        // the middle of a lookup finishes it before it sees abandoned_.
        lock.unlock();
        SongLookup lookup{song_query(path), {}};
        lookup.answer = lyrics_(lookup.query);
        lock.lock();
        results_[static_cast<std::size_t>((song - 1) % ahead_)] = std::move(lookup);
        result_ready_.notify_one();
    }
}

}  // namespace kevra
