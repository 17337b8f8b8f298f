#pragma once
// The download run that the tests of both windows make: three tagged songs, of which
// the first gets its lyric, the second's lyric file cannot be written (a folder holds
// its name, which stops root as well as any user), and nothing is found for the third.

#include <gtest/gtest.h>

#include <vector>

#include "support/song_tags.h"
#include "support/stub_lyrics.h"
#include "support/temp_folder.h"

namespace kevra::testing {

struct SampleSong {
    const char* file;
    const char* title;
    const char* lyric_file;
    // The log line of its lookup, without its line break.
    const char* log_line;
};

inline constexpr SampleSong kSampleSongs[] = {
    {"a.mp3", "Alpha", "a.lrc", "歌曲“a”的歌词来自stub site（同步歌词）。"},
    {"b.mp3", "Beta", "b.lrc", "歌曲“b”的歌词来自stub site（同步歌词）。"},
    {"c.mp3", "Gamma", "c.lrc", "歌曲“c”没有找到歌词。"},
};

// The log line that counts the songs of the run.
inline constexpr const char* kSampleRunSummary = "歌词已写入：1首，未找到：1首，查询失败：0首，保留原有歌词：0首，写入失败：1首。";

// Writes the songs (tagged with their titles and no singer) and the folder in the way
// of the second lyric file into folder, and gives lyrics the first two songs' lyrics.
inline void prepare_sample_run(const TempFolder& folder, StubLyrics& lyrics)
{
    for (const SampleSong& song : kSampleSongs) {
        folder.write(song.file, tagged_song(song.title, ""));
    }
    folder.make_folder(kSampleSongs[1].lyric_file);
    lyrics.lyrics = {{"Alpha", "[00:01]alpha"}, {"Beta", "[00:01]beta"}};
}

// The lyric files after the whole run, and no temporary file left beside them.
inline void expect_sample_run_files(const TempFolder& folder)
{
    EXPECT_EQ(read_whole_file(folder.child("a.lrc")).bytes, "[00:01]alpha");
    EXPECT_TRUE(is_folder(folder.child("b.lrc")));
    const FileContent empty = read_whole_file(folder.child("c.lrc"));
    EXPECT_TRUE(empty.exists);
    EXPECT_EQ(empty.bytes, "");
    EXPECT_EQ(folder.names(), (std::vector<Text>{"a.lrc", "a.mp3", "b.lrc", "b.mp3", "c.lrc", "c.mp3"}));
}

}  // namespace kevra::testing
