#pragma once
// Tables of song files and the details read_song_details should give for them.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "songs/song_details.h"

namespace kevra::testing {

struct DetailsCase {
    const char* name;
    std::string bytes;
    SongDetails expected;
};

inline SongDetails song_details(Text title, Text singer, bool tag_found, std::optional<int32_t> length_seconds,
                                std::string lyric = {})
{
    return {std::move(title), std::move(singer), tag_found, length_seconds, std::move(lyric)};
}

// Reads each case's bytes as a file of unknown name and compares field by field, so
// that a failure names the field.
inline void expect_details(const std::vector<DetailsCase>& cases)
{
    for (const DetailsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SongDetails details = read_song_details(MemoryBytes(c.bytes));
        EXPECT_EQ(details.title, c.expected.title);
        EXPECT_EQ(details.singer, c.expected.singer);
        EXPECT_EQ(details.tag_found, c.expected.tag_found);
        EXPECT_EQ(details.length_seconds, c.expected.length_seconds);
        EXPECT_EQ(details.lyric, c.expected.lyric);
    }
}

}  // namespace kevra::testing
