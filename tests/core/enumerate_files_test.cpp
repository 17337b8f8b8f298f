/*
 * Tests enumerate_files, which appends the names of matching files in one folder to a list and
 * returns the list's size afterwards. A name is either a full path or a bare name. SongFolder
 * builds four matching songs beside things that must not be listed: a folder with a song's name,
 * other extensions, and a song one level down. Several tests use names in GBK or GB18030 bytes,
 * including one whose last byte equals a backslash. The last test checks that the event hook runs
 * once per file only while input is waiting.
 */
#include "core/enumerate_files.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/hidden_file.h"
#include "core/events.h"
#include "support/test_paths.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;
using testing::join;
using testing::separator;
using testing::TempFolder;

// GBK for "中文.mp3", two two-byte characters.
const Text kChineseSong = "\xd6\xd0\xce\xc4.mp3";
// A Korean name, which GBK cannot hold: its GB18030 bytes.
const Text kKoreanSong = "\x83\x36\x84\x33\x82\x37\xf4\x30.mp3";
// A GBK character whose second byte is 0x5C, the byte of a Windows backslash.
const Text kTrailBackslash = "\xe5\x5c";

// Copies the list into a std::vector so gmock's container matchers can be applied.
std::vector<Text> elements(const TextArray& list)
{
    return {list.begin(), list.end()};
}

// A folder of songs beside things that must not be listed.
struct SongFolder {
    TempFolder folder;
    // The expected results are all four songs. The upper-case "B.MP3" shows the match ignores
    // case, and ".hidden.mp3" shows hidden files are listed.
    std::vector<Text> songs = {"a.mp3", "B.MP3", ".hidden.mp3", kChineseSong};

    SongFolder()
    {
        for (const Text& song : songs) {
            folder.write(song, "song");
        }
        // Makes the dot-named song hidden on Windows too, so both platforms list a hidden file.
        testing::mark_hidden(folder.child(".hidden.mp3"));
        // A folder named like a song, a song with an extra extension, and a song inside a
        // subfolder must all be left out.
        folder.make_folder("x.mp3");
        folder.write("notes.txt", "");
        folder.write("a.mp3.txt", "");
        folder.write(join("deeper", "inner.mp3"), "");
    }
};

TEST(EnumerateFiles, ListsEveryMatchingFileOfTheFolderAlone)
{
    SongFolder songs;
    struct Case {
        const char* name;
        Text folder;
        bool full_paths;
        Text expected_prefix;
    };
    // Both folder forms expect exactly one separator between folder and name, so a trailing
    // separator is not doubled. The bare-names case expects an empty prefix.
    const Case cases[] = {
        {"a folder without a trailing separator gets one", songs.folder.path(), true,
         concat_text(songs.folder.path(), separator())},
        {"a folder with a trailing separator gets no second one", concat_text(songs.folder.path(), separator()),
         true, concat_text(songs.folder.path(), separator())},
        {"bare names", songs.folder.path(), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Text> expected;
        for (const Text& song : songs.songs) {
            expected.push_back(concat_text(c.expected_prefix, song));
        }
        TextArray list;

        // The list starts empty, so the returned size equals the number of songs found.
        EXPECT_EQ(enumerate_files(c.folder, "*.mp3", list, c.full_paths), static_cast<int32_t>(expected.size()));
        EXPECT_THAT(elements(list), UnorderedElementsAreArray(expected));
    }
}

TEST(EnumerateFiles, ListedPathsNameTheFiles)
{
    SongFolder songs;
    TextArray list;
    enumerate_files(songs.folder.path(), "*.mp3", list, true);

    // TextArray's size is int32_t, hence the cast of the vector's size.
    ASSERT_EQ(list.size(), static_cast<int32_t>(songs.songs.size()));
    for (const Text& path : list) {
        SCOPED_TRACE(path.str());
        EXPECT_EQ(testing::read_whole_file(path).bytes, "song");
    }
}

TEST(EnumerateFiles, NameOutsideGbkIsListedAndOpens)
{
    TempFolder folder;
    const Text song = folder.write(kKoreanSong, "song");
    // If the write could not store this name, the file cannot be read back, and the test is
    // skipped rather than failed.
    if (!testing::read_whole_file(song).exists) {
        GTEST_SKIP() << "this file system cannot hold the name (Wine keeps names in the locale's GBK)";
    }
    TextArray list;

    EXPECT_EQ(enumerate_files(folder.path(), "*.mp3", list, true), 1);
    EXPECT_THAT(elements(list), ElementsAre(song));
    // TextArray::at counts from 1, so at(1) is the single listed path.
    EXPECT_EQ(testing::read_whole_file(list.at(1)).bytes, "song");
}

TEST(EnumerateFiles, AppendsToWhatTheListHolds)
{
    TempFolder folder;
    folder.write("a.mp3", "");
    folder.write("b.mp3", "");
    TextArray list = {"one", "two", "three"};

    // Two files are added to three existing entries, so the result is 5, and the old entries keep
    // their places at the front.
    EXPECT_EQ(enumerate_files(folder.path(), "*.mp3", list, false), 5);
    EXPECT_THAT(elements(list), ElementsAre(Text("one"), Text("two"), Text("three"), ::testing::_, ::testing::_));
}

TEST(EnumerateFiles, MissingFolderLeavesTheListAsItWas)
{
    TempFolder folder;
    TextArray list = {"one"};

    // The result is still the list's size, 1, when the folder is missing.
    EXPECT_EQ(enumerate_files(folder.child("missing"), "*.mp3", list, true), 1);
    EXPECT_THAT(elements(list), ElementsAre(Text("one")));
}

// A folder name that ends in a character with a 0x5C second byte still needs its
// separator: the songs are the folder's own, and none of its parent's.
TEST(EnumerateFiles, FolderEndingInBackslashSecondByteIsSearchedItself)
{
    TempFolder parent;
    // The folder's name ends in the 0x5C byte.
    const Text folder = parent.make_folder(kTrailBackslash);
    parent.write(join(kTrailBackslash, "inside.mp3"), "");
    // This file sits in the parent, with a name that starts with the folder's name. If the folder
    // were taken as already ending in a separator, the search would become the parent with this
    // prefix and would find this file instead.
    parent.write(concat_text(kTrailBackslash, "outside.mp3"), "");
    TextArray list;

    EXPECT_EQ(enumerate_files(folder, "*.mp3", list, true), 1);
    EXPECT_THAT(elements(list), ElementsAre(join(folder, "inside.mp3")));
}

// Static members let plain function pointers reach the counter and the flag.
struct CountingHooks {
    static inline bool input = false;
    static inline int processed = 0;
    static void process() { ++processed; }
    static bool waiting() { return input; }
};

TEST(EnumerateFiles, HandlesEventsPerFileOnlyWhenInputIsWaiting)
{
    TempFolder folder;
    folder.write("a.mp3", "");
    folder.write("b.mp3", "");
    folder.write("c.mp3", "");
    set_event_hooks({.process_events = &CountingHooks::process, .input_waiting = &CountingHooks::waiting});
    struct Case {
        const char* name;
        bool input;
        int expected_passes;
    };
    const Case cases[] = {
        {"input waiting", true, 3},
        {"no input waiting", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingHooks::input = c.input;
        CountingHooks::processed = 0;
        TextArray list;

        enumerate_files(folder.path(), "*.mp3", list, true);

        EXPECT_EQ(CountingHooks::processed, c.expected_passes);
    }
    set_event_hooks({});
}

}  // namespace
}  // namespace kevra
