#include "run/song_lookups.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace kevra {

SongLookups::SongLookups(const TextArray& songs, const LyricSource& lyrics, int32_t jobs)
    : songs_(songs), lyrics_(lyrics), ahead_(2 * std::max(jobs, 1)), results_(static_cast<std::size_t>(ahead_))
{
    const int32_t workers = std::min(std::max(jobs, 1), songs.size());
    if (workers == 0) {
        return;
    }
    // A thread's start costs the starting thread milliseconds (under Wine several):
    // sixteen started here kept the window from its events for some 100 ms. So the
    // first worker starts the others before its own lookups.
    try {
        first_worker_ = std::thread([this, others = workers - 1] {
            start_workers(others);
            work();
        });
    } catch (const std::system_error&) {
        no_workers_ = true;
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
    if (first_worker_.joinable()) {
        first_worker_.join();
    }
    // Once the first worker has ended, nothing starts or touches more_workers_.
    for (std::thread& worker : more_workers_) {
        worker.join();
    }
}

void SongLookups::start_workers(int32_t count)
{
    more_workers_.reserve(static_cast<std::size_t>(count));
    for (int32_t n = 0; n < count; ++n) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (abandoned_) {
                return;
            }
        }
        try {
            more_workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // The system gives no more threads: the workers started do the lookups.
            return;
        }
    }
}

std::optional<SongLookup> SongLookups::take(const std::function<bool()>& keep_waiting)
{
    if (no_workers_) {
        if (!keep_waiting()) {
            return std::nullopt;
        }
        return look_up(++taken_);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    std::optional<SongLookup>& slot = results_[static_cast<std::size_t>(taken_ % ahead_)];
    while (true) {
        // Run with the lock released: the window's handlers may take their time.
        lock.unlock();
        const bool go_on = keep_waiting();
        lock.lock();
        if (!go_on) {
            return std::nullopt;
        }
        if (slot) {
            break;
        }
        result_ready_.wait_for(lock, kSlice, [&] { return slot.has_value(); });
    }
    std::optional<SongLookup> result = std::move(slot);
    slot.reset();
    ++taken_;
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
        lock.unlock();
        SongLookup lookup = look_up(song);
        lock.lock();
        results_[static_cast<std::size_t>((song - 1) % ahead_)] = std::move(lookup);
        result_ready_.notify_one();
    }
}

SongLookup SongLookups::look_up(int32_t song) const
{
    SongLookup lookup{song_query(songs_.at(song)), {}};
    lookup.answer = lyrics_.find(lookup.query);
    return lookup;
}

}  // namespace kevra
