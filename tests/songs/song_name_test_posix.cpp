/*
 * Checks that on Linux song_base_name ends the folder only at a forward slash, so backslashes and
 * colons stay inside the name.
 */
#include <gtest/gtest.h>

#include "songs/song_name.h"

namespace kevra {
namespace {

TEST(SongBaseName, LinuxEndsFoldersAtSlashesAlone)
{
    struct Case {
        const char* name;
        Text path;
        Text base;
    };
    const Case cases[] = {
        {"an absolute path", "/home/me/Music/Love Song.mp3", "Love Song"},
        {"a file in the root", "/a.mp3", "a"},
        {"a backslash is part of the name", "/music/a\\b.mp3", "a\\b"},
        {"a colon is part of the name", "/music/a:b.mp3", "a:b"},
    };
    // Only the form without the extension is checked here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(song_base_name(c.path), c.base);
    }
}

}  // namespace
}  // namespace kevra
