// Linked folders, which a test can make on Linux without privileges.

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/os_text.h"
#include "run/song_scan.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace kevra {
namespace {

using testing::join;
using testing::TempFolder;

const auto kNeverStop = [] { return false; };

TEST(SongScan, NeverEntersALinkedFolder)
{
    TempFolder library;
    TempFolder elsewhere;
    const Text own = library.write(join("Album", "a.mp3"), "");
    elsewhere.write("outside.mp3", "");
    // A loop back to the library, and a way out of it.
    std::filesystem::create_directory_symlink(text_to_path(library.path()), text_to_path(library.child(join("Album", "loop"))));
    std::filesystem::create_directory_symlink(text_to_path(elsewhere.path()), text_to_path(library.child("linked")));

    TextArray songs;
    list_songs(library.path(), every_format(), true, songs, kNeverStop);

    EXPECT_THAT(std::vector<Text>(songs.begin(), songs.end()), ::testing::ElementsAre(own));
    EXPECT_TRUE(folder_holds_other_songs(library.path()));
}

}  // namespace
}  // namespace kevra
