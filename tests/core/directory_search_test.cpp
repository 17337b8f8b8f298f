/*
 * Tests DirectorySearch, which walks the entries matching a path whose last part may hold * and ?
 * wildcards, and gives each entry's name and attribute bits. Results are gathered into a std::map
 * keyed by name, so the expected lists are in byte order and the platform's listing order does not
 * matter. The fixture fills a folder with five .mp3 files in mixed case, a text file and a folder
 * whose name ends in .mp3. One pattern can then test case folding, folders and literal brackets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/directory_search.h"
#include "core/os_text.h"
#include "core/path.h"
#include "core/sample_names.h"
#include "support/temp_folder.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::kSampleNames;
using testing::TempFolder;
using testing::utf8_chars;

// Every entry the search gives, by name; the order is the platform's.
std::map<std::string, uint32_t> search_all(const Text& pattern)
{
    std::map<std::string, uint32_t> found;
    DirectorySearch search(pattern);
    // next() returns empty once the entries run out, which ends the loop. If a name came twice,
    // emplace would keep only its first attributes.
    while (std::optional<DirectoryEntry> entry = search.next()) {
        found.emplace(entry->name.str(), entry->attributes);
    }
    return found;
}

std::vector<std::string> names_of(const std::map<std::string, uint32_t>& entries)
{
    std::vector<std::string> names;
    for (const auto& [name, attributes] : entries) {
        names.push_back(name);
    }
    return names;
}

class DirectorySearchTest : public ::testing::Test {
protected:
    DirectorySearchTest()
    {
        for (const char* name : {"a.mp3", "B.MP3", "c.Mp3", "notes.txt", "ab.mp3", "[a].mp3"}) {
            folder_.write(name, "x");
        }
        folder_.make_folder("x.mp3");
    }

    // The wildcards are joined to the fixture folder as the last part of the path.
    Text pattern(const Text& name) const { return folder_.child(name); }

    TempFolder folder_;
};

TEST_F(DirectorySearchTest, MatchesWildcardsIgnoringCase)
{
    const struct {
        const char* name;
        Text wildcards;
        std::vector<std::string> expected;
    } cases[] = {
        {"extension in any case", "*.mp3", {"B.MP3", "[a].mp3", "a.mp3", "ab.mp3", "c.Mp3", "x.mp3"}},
        {"upper-case pattern", "*.MP3", {"B.MP3", "[a].mp3", "a.mp3", "ab.mp3", "c.Mp3", "x.mp3"}},
        {"question mark is one character", "?.mp3", {"B.MP3", "a.mp3", "c.Mp3", "x.mp3"}},
        {"two stars", "*b*.mp3", {"B.MP3", "ab.mp3"}},
        {"brackets are plain characters", "[a]*", {"[a].mp3"}},
        {"nothing matches", "*.wma", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The map sorts by bytes, so B.MP3 and [a].mp3 come before the lower-case names: 'B' is
        // 0x42, '[' is 0x5B and 'a' is 0x61.
        EXPECT_EQ(names_of(search_all(pattern(c.wildcards))), c.expected);
    }
}

TEST_F(DirectorySearchTest, TellsFoldersFromFiles)
{
    const std::map<std::string, uint32_t> found = search_all(pattern("*.mp3"));
    // x.mp3 is a folder yet matches *.mp3, so searches do not skip folders; the bit tells them
    // apart.
    EXPECT_NE(found.at("x.mp3") & kAttributeDirectory, 0u);
    EXPECT_EQ(found.at("a.mp3") & kAttributeDirectory, 0u);
}

TEST_F(DirectorySearchTest, AllEntriesIncludeDotAndDotDot)
{
    const std::map<std::string, uint32_t> found = search_all(pattern(kAllEntriesPattern));
    // Nine entries: the seven from the fixture plus . and ..
    EXPECT_EQ(found.size(), 9u);
    EXPECT_NE(found.at(".") & kAttributeDirectory, 0u);
    EXPECT_NE(found.at("..") & kAttributeDirectory, 0u);
}

TEST_F(DirectorySearchTest, PlainPathNamesOneEntry)
{
    const std::string_view separator(kPathSeparator);
    const struct {
        const char* name;
        Text path;
        std::map<std::string, uint32_t> expected;
    } cases[] = {
        {"a file", pattern("notes.txt"), {{"notes.txt", 0}}},
        {"a folder", pattern("x.mp3"), {{"x.mp3", kAttributeDirectory}}},
        {"a name with brackets", pattern("[a].mp3"), {{"[a].mp3", 0}}},
        {"a missing entry", pattern("missing.mp3"), {}},
        {"a file inside a missing folder", pattern(concat_text("missing", separator, "a.mp3")), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, uint32_t> found = search_all(c.path);
        for (auto& [name, attributes] : found) {
            // All other bits are masked off, so the expectations name only the folder bit.
            attributes &= kAttributeDirectory;
        }
        EXPECT_EQ(found, c.expected);
    }
}

TEST(DirectorySearch, MissingFolderGivesNothing)
{
    TempFolder folder;
    const Text missing = folder.child("missing");
    EXPECT_TRUE(search_all(concat_text(missing, kPathSeparator, "*.mp3")).empty());
    // An empty pattern also yields no entries.
    EXPECT_TRUE(search_all(Text()).empty());
}

TEST(DirectorySearch, QuestionMarkIsOneCharacterOfAnyLength)
{
    TempFolder folder;
    const std::u8string_view names[] = {u8"歌.lrc", u8"한.lrc", u8"ab.lrc"};
    for (const std::u8string_view name : names) {
        std::ofstream(text_to_path(folder.path()) / std::filesystem::path(name)) << "x";
    }
    // Only the two one-character names match: ? stands for one character however many UTF-8 bytes
    // it takes, so ab.lrc, with two characters, does not.
    std::vector<std::string> expected = {utf8_to_text(utf8_chars(names[0])).str(),
                                         utf8_to_text(utf8_chars(names[1])).str()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_of(search_all(folder.child("?.lrc"))), expected);
}

TEST(DirectorySearch, FindsNamesGbkLacks)
{
    TempFolder folder;
    std::vector<std::string> expected;
    for (const auto& sample : kSampleNames) {
        std::ofstream(text_to_path(folder.path()) / std::filesystem::path(sample.utf8)) << "x";
        // Names are compared after the round trip through Text, the same form the search returns
        // them in.
        expected.push_back(utf8_to_text(utf8_chars(sample.utf8)).str());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_of(search_all(folder.child("*.lrc"))), expected);
}

}  // namespace
}  // namespace kevra
