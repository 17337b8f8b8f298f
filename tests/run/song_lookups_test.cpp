#include "run/song_lookups.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/function_source.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::TempFolder;

// Waits until count reaches at least expected, or a generous while has passed (a hang
// detector, never a speed check); then a little longer, so that a worker that would run
// further ahead than it may has had the time to.
int32_t settled(const std::atomic<int32_t>& count, int32_t expected)
{
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count < expected && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return count;
}

// However fast the answers come, the workers look up at most twice as many songs as
// there are jobs beyond the last one taken, so that a long list never piles up results;
// and the results come in list order.
TEST(SongLookups, RunAheadOfTheTakerByAtMostTwiceTheJobs)
{
    for (const int32_t jobs : {1, 4, 16}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        TempFolder folder;
        TextArray songs;
        const int32_t song_count = 2 * jobs + 3;
        for (int32_t n = 1; n <= song_count; ++n) {
            songs.append(folder.write(Text("song" + std::to_string(n) + ".mp3"),
                                      testing::tagged_song("Title" + std::to_string(n), "")));
        }
        std::atomic<int32_t> asked{0};
        const testing::FunctionSource lyrics([&](const SongQuery&) {
            ++asked;
            return LyricAnswer();
        });
        const auto go_on = [] { return true; };

        SongLookups lookups(songs, lyrics, jobs);

        EXPECT_EQ(settled(asked, 2 * jobs), 2 * jobs);
        for (int32_t n = 1; n <= 3; ++n) {
            const std::optional<SongLookup> lookup = lookups.take(go_on);
            ASSERT_TRUE(lookup.has_value());
            EXPECT_EQ(lookup->query.title, Text("Title" + std::to_string(n)));
            EXPECT_EQ(settled(asked, 2 * jobs + n), 2 * jobs + n);
        }
        for (int32_t n = 4; n <= song_count; ++n) {
            const std::optional<SongLookup> lookup = lookups.take(go_on);
            ASSERT_TRUE(lookup.has_value());
            EXPECT_EQ(lookup->query.title, Text("Title" + std::to_string(n)));
        }
    }
}

// A taker told to stop gets nothing more, even when results wait for it.
TEST(SongLookups, TakesNothingOnceTheCallerStops)
{
    TempFolder folder;
    TextArray songs;
    songs.append(folder.write("a.mp3", testing::tagged_song("A", "")));
    std::atomic<int32_t> asked{0};
    const testing::FunctionSource lyrics([&](const SongQuery&) {
        ++asked;
        return LyricAnswer();
    });
    SongLookups lookups(songs, lyrics, 4);
    settled(asked, 1);

    int32_t calls = 0;
    EXPECT_FALSE(lookups.take([&] {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kevra
