/*
 * Tests the per-song steps of a run: building a lookup query from a song's tags or file name,
 * deriving the lyric file's path, saving a lyric without losing one already there, and clearing
 * temporaries that a killed write left. Each test writes files into a fresh TempFolder and checks
 * both the returned value and what the folder holds afterwards.
 */
#include "run/song_lyric.h"

#include <gtest/gtest.h>

#include "core/path.h"
#include "support/song_files.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace kevra {
namespace {

using testing::constant_bitrate_audio;
using testing::id3v2_tag;
using testing::latin1;
using testing::read_whole_file;
using testing::text_frame;
using testing::tagged_song;
using testing::TempFolder;

TEST(SongQuery, TakesTheTagsOrElseTheFileName)
{
    struct Case {
        const char* name;
        Text file_name;
        std::string bytes;
        Text title;
        Text singer;
        bool tag_read;
    };
    // Tags win when they give a title. Doubled and outer blanks are removed, GBK bytes pass
    // unchanged, and an ID3v2 title beats the shorter ID3v1 one. With no title, both title and
    // singer come from the name, split at the first " - " after dropping a leading track number. A
    // name without that separator becomes the title with no singer. tag_read reports whether a tag
    // was read, even one without names.
    const Case cases[] = {
        {"the tag's title and artist as written", "x - y.mp3", tagged_song("Hey  Jude ", " The Beatles"), "Hey Jude",
         "The Beatles", true},
        {"a GBK tag", "song.mp3", tagged_song("\xb8\xe8 \xb4\xca", "\xd6\xdc"), "\xb8\xe8 \xb4\xca", "\xd6\xdc", true},
        {"an ID3v2 title before the ID3v1 one", "x - y.mp3",
         id3v2_tag(3, 0, {text_frame("TIT2", latin1("Long Title Beyond Thirty Bytes Of ID3v1"))}) +
             tagged_song("Long Title Beyond Thirty Byt", "Singer"),
         "Long Title Beyond Thirty Bytes Of ID3v1", "Singer", true},
        {"no tag: singer - title from the name", "The Beatles - Hey Jude.mp3", "no tag here", "Hey Jude",
         "The Beatles", false},
        {"no tag: a track number before singer - title", "03 - \xd6\xdc\xbd\xdc\xc2\xd7 - \xc7\xe7\xcc\xec.mp3",
         "", "\xc7\xe7\xcc\xec", "\xd6\xdc\xbd\xdc\xc2\xd7", false},
        {"no tag: split at the first separator", "a - b - c.mp3", "", "b - c", "a", false},
        {"no tag: a name without the separator is the title", "Hey-Jude Live.mp3", "", "Hey-Jude Live", "", false},
        {"a tag without a title: the name", "Singer - Title.mp3", tagged_song("", "Tagged Artist"), "Title",
         "Singer", true},
        {"an ID3v2 tag without names still counts as read", "Singer - Title.mp3", id3v2_tag(4, 0, {}), "Title",
         "Singer", true},
        {"a GBK name", "\xd6\xdc - \xb8\xe8\xb4\xca.mp3", "", "\xb8\xe8\xb4\xca", "\xd6\xdc", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SongQuery query = song_query(folder.write(c.file_name, c.bytes));
        EXPECT_EQ(query.title, c.title);
        EXPECT_EQ(query.singer, c.singer);
        EXPECT_EQ(query.tag_read, c.tag_read);
    }
}

TEST(SongQuery, CarriesTheSongsLength)
{
    TempFolder folder;
    // Ten seconds of constant-bitrate audio gives 10; bytes with no audio give nullopt rather than
    // zero.
    EXPECT_EQ(song_query(folder.write("a.mp3", constant_bitrate_audio(10))).length_seconds, 10);
    EXPECT_EQ(song_query(folder.write("b.mp3", "no audio")).length_seconds, std::nullopt);
}

TEST(LyricFilePath, JoinsTheFolderAndTheSongsBaseName)
{
    // Only the last extension is replaced, so a.b.mp3 becomes a.b.lrc. The song's own folder is
    // dropped, and the given folder, already ending in its separator, is put in front as is. An
    // empty folder gives a bare name.
    EXPECT_EQ(lyric_file_path("out/", testing::join("songs", "a.b.mp3")), Text("out/a.b.lrc"));
    EXPECT_EQ(lyric_file_path("", testing::join("songs", "a.mp3")), Text("a.lrc"));
}

TEST(SaveLyric, NeverReplacesALyricByNothing)
{
    struct Case {
        const char* name;
        bool exists;
        std::string before;
        Text lyric;
        LyricSaved saved;
        std::string after;
    };
    // An empty lyric means nothing was found. It leaves an empty file where there was none or an
    // empty one, and reports Kept without touching a file that holds a lyric.
    const Case cases[] = {
        {"a new lyric", false, "", "[00:01]la", LyricSaved::Written, "[00:01]la"},
        {"a found lyric replaces the old one", true, "old", "[00:01]la", LyricSaved::Written, "[00:01]la"},
        {"nothing found, no file: an empty file", false, "", "", LyricSaved::NothingFound, ""},
        {"nothing found, an empty file: stays empty", true, "", "", LyricSaved::NothingFound, ""},
        {"nothing found, a lyric there: kept", true, "[00:01]old", "", LyricSaved::Kept, "[00:01]old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const Text path = folder.child("song.lrc");
        if (c.exists) {
            folder.write("song.lrc", c.before);
        }
        EXPECT_EQ(save_lyric(path, c.lyric), c.saved);
        EXPECT_EQ(read_whole_file(path).bytes, c.after);
        // Only song.lrc is left in every case, so saving leaves no temporary file beside it.
        EXPECT_EQ(folder.names(), std::vector<Text>{"song.lrc"});
    }
}

TEST(SaveLyric, ReportsAFileThatCannotBeWritten)
{
    TempFolder folder;
    // A folder of the lyric file's name cannot be replaced by a file, whoever runs the test.
    folder.make_folder("song.lrc");
    EXPECT_EQ(save_lyric(folder.child("song.lrc"), "[00:01]la"), LyricSaved::WriteFailed);
}

// Of the names starting with .kevra-, only those ending in .tmp and lying directly in the given
// folder are removed. A name without the leading dot, another ending, or the same name in a
// subfolder all stay.
TEST(RemoveLeftoverTemporaries, RemovesOnlyWhatAKilledWriteLeft)
{
    TempFolder folder;
    folder.write("song.lrc", "[00:01]la");
    folder.write(".kevra-0123456789abcdef.tmp", "[00:01]half");
    folder.write(".kevra-fedcba9876543210.tmp", "");
    folder.write("kevra-0123456789abcdef.tmp", "not ours: no leading dot");
    folder.write(".kevra-notes.txt", "not ours: another ending");
    folder.make_folder("sub");
    folder.write("sub/.kevra-0123456789abcdef.tmp", "another folder's");
    // The folder is passed with its trailing separator.
    remove_leftover_temporaries(concat_text(folder.path(), kPathSeparator));
    EXPECT_EQ(folder.names(), (std::vector<Text>{".kevra-notes.txt", "kevra-0123456789abcdef.tmp", "song.lrc", "sub"}));
    EXPECT_EQ(folder.names("sub"), std::vector<Text>{".kevra-0123456789abcdef.tmp"});
}

}  // namespace
}  // namespace kevra
