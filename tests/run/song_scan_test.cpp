/*
 * Tests the scan that lists song files. list_songs walks a folder, and its subfolders when asked,
 * appends paths of the chosen formats to the caller's list, and polls a stop callback as it goes.
 * folder_holds_other_songs and song_subfolder answer two further questions about a folder. Each
 * test builds a small library in a TempFolder and compares the paths write returned with what the
 * scan gives.
 */
#include "run/song_scan.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace kevra {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using testing::join;
using testing::separator;
using testing::TempFolder;

// A stop callback that never asks to stop, so listed always scans the whole tree.
const auto kNeverStop = [] { return false; };

FormatSet formats_named(const char* list)
{
    return parse_format_list(list).formats;
}

// Starts from an empty list, so only this scan's songs show, then copies the TextArray into a
// vector for the gmock matchers.
std::vector<Text> listed(const Text& folder, FormatSet formats, bool subfolders)
{
    TextArray songs;
    list_songs(folder, formats, subfolders, songs, kNeverStop);
    return {songs.begin(), songs.end()};
}

// A library whose folders each hold one song, so that the order of the list shows
// where each folder's songs go: a folder's own before its subfolders', at any depth.
TEST(SongScan, TakesEachFoldersOwnSongsBeforeItsSubfolders)
{
    TempFolder library;
    const Text top = library.write("top.mp3", "");
    const Text album = library.write(join("Album", "album.flac"), "");
    const Text disc = library.write(join(join("Album", "Disc 1"), "disc.OGG"), "");
    const Text deepest = library.write(join(join(join("Album", "Disc 1"), "Bonus"), "bonus.ape"), "");

    // The order is exact here: the top song, then Album's, then Disc 1's, then Bonus's. Extensions
    // in capitals, such as disc.OGG, still count.
    EXPECT_THAT(listed(library.path(), every_format(), true), ElementsAreArray({top, album, disc, deepest}));
}

TEST(SongScan, ListsTheChosenFormatsOfTheChosenFolders)
{
    TempFolder library;
    const Text mp3 = library.write("a.mp3", "");
    const Text upper_mp3 = library.write("B.MP3", "");
    const Text flac = library.write("c.Flac", "");
    const Text m4a = library.write("d.m4a", "");
    const Text wma = library.write("e.wma", "");
    library.write("notes.txt", "");
    library.write("a.mp3.txt", "");
    library.make_folder("folder.flac");
    library.make_folder("folder.mp3");
    const Text nested_mp3 = library.write(join("Album", "f.mp3"), "");
    const Text nested_opus = library.write(join("Album", "g.opus"), "");
    const Text nested_wav = library.write(join(join("Album", "folder.flac"), "h.wav"), "");

    struct Case {
        const char* name;
        FormatSet formats;
        bool subfolders;
        std::vector<Text> songs;  // in any order: the file system's within a folder
    };
    // Extensions match in any case, and a .txt after .mp3 does not count. Folders named like songs
    // are never listed but are entered as subfolders, as h.wav in folder.flac shows. The format
    // filter still applies below the top folder.
    const Case cases[] = {
        {"MP3 alone, the folder alone", kMp3Only, false, {mp3, upper_mp3}},
        {"one other format", formats_named("flac"), false, {flac}},
        {"a list, the folder alone", formats_named("mp3,m4a"), false, {mp3, upper_mp3, m4a}},
        {"every format, the folder alone", every_format(), false, {mp3, upper_mp3, flac, m4a, wma}},
        {"MP3 alone, with subfolders", kMp3Only, true, {mp3, upper_mp3, nested_mp3}},
        {"every format, with subfolders", every_format(), true,
         {mp3, upper_mp3, flac, m4a, wma, nested_mp3, nested_opus, nested_wav}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(listed(library.path(), c.formats, c.subfolders), UnorderedElementsAreArray(c.songs));
    }
}

TEST(SongScan, AppendsToTheListAndCountsTheWholeList)
{
    TempFolder library;
    library.write("a.mp3", "");
    TextArray songs{"earlier"};

    // The count is the whole list's size after appending, here 2 rather than the one song found,
    // and the entry that was already there is kept.
    EXPECT_EQ(list_songs(library.path(), kMp3Only, true, songs, kNeverStop), 2);
    EXPECT_EQ(songs.at(1), Text("earlier"));
}

TEST(SongScan, AStopEndsTheScanAtOnce)
{
    TempFolder library;
    library.write("a.mp3", "");
    library.write(join("Album", "b.mp3"), "");
    int32_t asked = 0;
    TextArray songs;

    // The callback returns false on its first call and true from its second on. The scan must not
    // poll again after that, and it lists at most one song before it ends.
    list_songs(library.path(), kMp3Only, true, songs, [&asked] { return ++asked > 1; });

    EXPECT_EQ(asked, 2);
    EXPECT_LE(array_size(songs), 1);
}

TEST(SongScan, AMissingFolderGivesNoSongs)
{
    TempFolder library;
    // A folder that does not exist gives an empty list.
    EXPECT_THAT(listed(library.child("missing"), every_format(), true), ElementsAreArray(std::vector<Text>{}));
}

TEST(SongScan, TellsWhetherAFolderHoldsSongsOfAnyFormatAnywhere)
{
    struct Case {
        const char* name;
        std::vector<Text> files;
        bool holds;
    };
    // Every case also has an empty subfolder. Only files with a song extension count, at any depth
    // and of any format, since the function takes no format choice.
    const Case cases[] = {
        {"an empty folder", {}, false},
        {"lyrics and pictures alone", {"a.lrc", join("Album", "cover.jpg")}, false},
        {"a song of another format", {"a.flac"}, true},
        {"an MP3 song deep below", {join(join("Artist", "Album"), "a.mp3")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder library;
        library.make_folder("Empty");
        for (const Text& file : c.files) {
            library.write(file, "");
        }
        EXPECT_EQ(folder_holds_other_songs(library.path()), c.holds);
    }
}

TEST(SongScan, NamesASongsFolderBelowTheScannedOne)
{
    const Text folder = join("music", "lib");
    struct Case {
        const char* name;
        Text folder;
        Text song;
        Text subfolder;
    };
    // The result is the song's folder relative to the scanned one, ending in a separator. It is
    // empty for a song directly in the folder or outside it, and a trailing separator on the
    // scanned folder changes nothing.
    const Case cases[] = {
        {"a song of the folder itself", folder, join(folder, "a.mp3"), ""},
        {"the folder given with its separator", concat_text(folder, separator()), join(folder, "a.mp3"), ""},
        {"one level down", folder, join(join(folder, "Album"), "a.flac"), concat_text("Album", separator())},
        {"two levels down", folder, join(join(join(folder, "A"), "B"), "a.mp3"),
         concat_text("A", separator(), "B", separator())},
        // A GBK character whose second byte is a backslash's: the name still ends at the
        // real separator.
        {"a Chinese folder", folder, join(join(folder, "\xe5\x5c"), "\xd6\xd0.mp3"),
         concat_text("\xe5\x5c", separator())},
        {"a song outside the folder", folder, join("other", "a.mp3"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(song_subfolder(c.folder, c.song), c.subfolder);
    }
}

}  // namespace
}  // namespace kevra
