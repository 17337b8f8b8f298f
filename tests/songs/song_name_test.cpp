/*
 * Checks song_base_name on paths built with join. Each case gives the name without its extension
 * and, with the second argument true, the name with the extension kept. The cases pin that only
 * the last dot after the last folder starts an extension and that a space after that dot cancels
 * it. They also pin that GBK double-byte names are not split at a 0x5C trail byte.
 */
#include "songs/song_name.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"

namespace kevra {
namespace {

using testing::join;

TEST(SongBaseName, CutsTheFolderAndTheExtension)
{
    struct Case {
        const char* name;
        Text path;
        Text base;
        Text with_extension;
    };
    const Case cases[] = {
        {"a space inside the name stays", join("Music", "Love Song.mp3"), "Love Song", "Love Song.mp3"},
        {"only the last dot starts the extension", join("Music", "a.b.mp3"), "a.b", "a.b.mp3"},
        {"no dot, no extension", join("Music", "README"), "README", "README"},
        {"a space after the last dot cancels the extension", join("Music", "Vol. 2"), "Vol. 2", "Vol. 2"},
        {"a dot after the space is an extension again", join("Music", "Vol. 2.mp3"), "Vol. 2", "Vol. 2.mp3"},
        {"no folder", "a.mp3", "a", "a.mp3"},
        {"several folders", join(join("Music", "Pop"), "x.mp3"), "x", "x.mp3"},
        {"a dot in a folder name is no extension", join("My.Music", "README"), "README", "README"},
        // "錦" is 0xE5 0x5C: its second byte is a Windows backslash's byte.
        {"a GBK second byte 0x5C is no separator", join("Music", "\xe5\x5c" "a.mp3"), "\xe5\x5c" "a",
         "\xe5\x5c" "a.mp3"},
        // "中文" ends in 0xC4: its bytes never pair with what follows.
        {"GBK name", join("Music", "\xd6\xd0\xce\xc4.mp3"), "\xd6\xd0\xce\xc4", "\xd6\xd0\xce\xc4.mp3"},
    };
    // SCOPED_TRACE tags each failure with the case's name, so the single loop still reports which
    // row broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(song_base_name(c.path), c.base);
        EXPECT_EQ(song_base_name(c.path, true), c.with_extension);
    }
}

}  // namespace
}  // namespace kevra
