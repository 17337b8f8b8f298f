/*
 * POSIX-only checks of DirectorySearch. Listings come in a fixed order that compares names with
 * letters as upper case. Each entry carries attribute bits taken from the file: archive for files,
 * hidden for dot names, directory for folders and link for symbolic links. The results are kept in
 * a vector, so their order is checked too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "core/directory_search.h"
#include "core/os_text.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::TempFolder;

std::vector<std::pair<std::string, uint32_t>> search_in_order(const Text& pattern)
{
    std::vector<std::pair<std::string, uint32_t>> found;
    DirectorySearch search(pattern);
    while (std::optional<DirectoryEntry> entry = search.next()) {
        found.emplace_back(entry->name.str(), entry->attributes);
    }
    return found;
}

TEST(DirectorySearchPosix, ListsInNtfsNameOrderWithAttributes)
{
    TempFolder folder;
    for (const char* name : {"b", "A", "a_b", "ab", "a", ".hidden", "B2"}) {
        folder.write(name, "x");
    }
    folder.make_folder("Sub");
    // ., .. and .hidden lead the list, and A comes before a. The folder Sub is placed among the
    // files by its name.
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {".", kAttributeDirectory},
        {"..", kAttributeDirectory},
        {".hidden", kAttributeArchive | kAttributeHidden},
        // Letters compare as upper case, so "_" (0x5F) comes after every letter.
        {"A", kAttributeArchive},
        {"a", kAttributeArchive},
        {"ab", kAttributeArchive},
        {"a_b", kAttributeArchive},
        {"b", kAttributeArchive},
        {"B2", kAttributeArchive},
        {"Sub", kAttributeDirectory},
    };
    EXPECT_EQ(search_in_order(folder.child("*")), expected);
}

TEST(DirectorySearchPosix, LinksCarryTheLinkAttribute)
{
    TempFolder folder;
    const Text file = folder.write("file.txt", "x");
    const Text sub = folder.make_folder("sub");
    ASSERT_EQ(::symlink(text_to_utf8(sub).c_str(), text_to_utf8(folder.child("to_folder")).c_str()), 0);
    ASSERT_EQ(::symlink(text_to_utf8(file).c_str(), text_to_utf8(folder.child("to_file")).c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", text_to_utf8(folder.child("to_nothing")).c_str()), 0);
    // A link carries the link bit plus the kind of its target. to_nothing points nowhere and is
    // marked like a file.
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"to_file", kAttributeLink | kAttributeArchive},
        {"to_folder", kAttributeLink | kAttributeDirectory},
        {"to_nothing", kAttributeLink | kAttributeArchive},
    };
    EXPECT_EQ(search_in_order(folder.child("to_*")), expected);
    SCOPED_TRACE("a plain path");
    // A plain path to a link gives the link itself, with its own name and bits.
    EXPECT_EQ(search_in_order(folder.child("to_folder")), (std::vector<std::pair<std::string, uint32_t>>{expected[1]}));
}

}  // namespace
}  // namespace kevra
