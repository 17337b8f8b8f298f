/*
 * Checks that on Windows song_base_name ends the folder at either kind of slash or at a drive
 * colon. It also checks that a GBK trail byte 0x5C just before a real backslash does not hide that
 * backslash.
 */
#include <gtest/gtest.h>

#include "songs/song_name.h"

namespace kevra {
namespace {

TEST(SongBaseName, WindowsAlsoEndsFoldersAtSlashesAndDriveColons)
{
    struct Case {
        const char* name;
        Text path;
        Text base;
    };
    const Case cases[] = {
        {"forward slashes", "D:/Music/Love Song.mp3", "Love Song"},
        {"mixed slashes", "D:\\Music/Pop\\a.mp3", "a"},
        {"a drive colon followed by a name", "D:a.mp3", "a"},
        {"a drive root", "D:\\a.mp3", "a"},
        {"a trail byte 0x5C before a backslash", "D:\\\xe5\x5c\\a.mp3", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(song_base_name(c.path), c.base);
    }
}

}  // namespace
}  // namespace kevra
