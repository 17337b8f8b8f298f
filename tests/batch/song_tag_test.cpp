/*
 * Tests read_song_tag, which looks for an ID3v1 block at the end of a file, fills a SongTag record
 * from it, and tells whether one was found. tag_block builds such blocks. Each case starts from
 * kEarlierTag, so a failed read can be seen to leave the record as it was. Going by the expected
 * records, the marker is matched in any letter case, padding and every space (the full-width space
 * included) are dropped, a field ends at its first zero byte, and only the file's tail is
 * searched. A file shorter than 128 bytes that begins with the marker gives the fields it holds.
 */
#include "batch/song_tag.h"

#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::TempFolder;

// A 128-byte ID3v1 tag: the marker, then each field padded to its size with pad.
std::string tag_block(std::string_view marker, std::string_view title, std::string_view artist, char pad = '\0',
                      std::string_view album = "", std::string_view year = "", std::string_view comment = "")
{
    // 3 marker bytes plus 30+30+30+4+30 field bytes plus the genre byte make 128. resize also cuts
    // a field that is too long.
    std::string block(marker);
    for (auto [field, size] : {std::pair{title, 30}, {artist, 30}, {album, 30}, {year, 4}, {comment, 30}}) {
        std::string padded(field);
        padded.resize(size, pad);
        block += padded;
    }
    block += '\x0c';  // the genre byte, which is not read
    return block;
}

// What the record holds before each read, so that a failed read can be seen to leave it.
const SongTag kEarlierTag = {"Earlier", "Singer", "Album", "1999", "Note"};

TEST(ReadSongTag, ReadsTheTagAtTheEndOfTheFile)
{
    TempFolder folder;
    const std::string large_start(10000, 'x');
    // Both are already 30 bytes long, so the default zero pad leaves them as they are. This tests
    // each kind of padding on its own.
    const std::string yesterday = std::string("Yesterday") + std::string(21, '\0');
    const std::string beatles = std::string("The Beatles") + std::string(19, ' ');
    struct Case {
        const char* name;
        std::string bytes;
        bool found;
        SongTag expected;
    };
    const Case cases[] = {
        {"zero-padded title and space-padded artist in a large file",
         large_start + tag_block("TAG", yesterday, beatles), true,
         {"Yesterday", "TheBeatles", "", "", ""}},
        {"every field, the comment cut at the zero byte before a track number",
         tag_block("TAG", "Hey Jude", "The Beatles", '\0', "Past Masters", "1968",
                   std::string("Single\0\x07", 8)),
         true, {"HeyJude", "TheBeatles", "PastMasters", "1968", "Single"}},
        {"lower-case marker", large_start + tag_block("tag", "Title", "Artist"), true,
         {"Title", "Artist", "", "", ""}},
        {"mixed-case marker", tag_block("Tag", "Title", "Artist"), true, {"Title", "Artist", "", "", ""}},
        {"exactly 128 bytes", tag_block("TAG", "Only", "Tag"), true, {"Only", "Tag", "", "", ""}},
        // "我的　心" with a full-width space, and "歌手" padded with spaces.
        {"GBK title with a full-width space", tag_block("TAG", "\xce\xd2\xb5\xc4\xa1\xa1\xd0\xc4", "\xb8\xe8\xca\xd6", ' '),
         true, {"\xce\xd2\xb5\xc4\xd0\xc4", "\xb8\xe8\xca\xd6", "", "", ""}},
        {"fields of only spaces", tag_block("TAG", "", "", ' '), true, {}},
        {"fields of only zero bytes", tag_block("TAG", "", ""), true, {}},
        {"a 50-byte file beginning with the marker gives the fields it holds",
         std::string("TAG") + std::string(30, 'T') + std::string(17, 'A'), true,
         {Text(std::string(30, 'T')), Text(std::string(17, 'A')), "", "", ""}},
        {"a 50-byte file without the marker", std::string(50, 'x'), false, kEarlierTag},
        {"the marker at the start of a large file only", "TAG" + large_start, false, kEarlierTag},
        {"an empty file", "", false, kEarlierTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Text path = folder.write("song.mp3", c.bytes);
        // Reset for each case, so each failure is checked against the earlier record.
        SongTag tag = kEarlierTag;

        EXPECT_EQ(read_song_tag(path, tag), c.found);
        EXPECT_EQ(tag, c.expected);
    }
}

TEST(ReadSongTag, MissingFileLeavesTheRecord)
{
    TempFolder folder;
    SongTag tag = kEarlierTag;

    EXPECT_FALSE(read_song_tag(folder.child("missing.mp3"), tag));
    EXPECT_EQ(tag, kEarlierTag);
}

}  // namespace
}  // namespace kevra
