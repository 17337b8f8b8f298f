/*
 * Tests find_file, a search whose state lives in a FileSearch. A call with a pattern opens a new
 * search, closing any open one, and returns the first match. Calls with an empty pattern return
 * the next match. When matches run out the call returns empty text and closes the search; end_find
 * closes it early. Without a filter only files are matched, and kAttributeDirectory matches only
 * folders.
 */
#include "core/file_search.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kevra {
namespace {

using ::testing::UnorderedElementsAre;
using testing::TempFolder;

TEST(FindFile, ListsMatchingFilesCaseInsensitivelyThenCloses)
{
    TempFolder folder;
    folder.write("a.mp3", "");
    folder.write("b.MP3", "");
    folder.make_folder("c.mp3");
    folder.write("notes.txt", "");

    FileSearch search;
    std::vector<Text> names;
    // Empty text ends the loop, and it is also the only sign that the matches have run out.
    for (Text name = find_file(folder.child("*.mp3"), std::nullopt, search); !name.empty();
         name = find_file({}, std::nullopt, search)) {
        names.push_back(name);
    }

    // The folder "c.mp3" is absent, so without a filter folders are not matched, and "b.MP3" shows
    // the pattern ignores case.
    EXPECT_THAT(names, UnorderedElementsAre(Text("a.mp3"), Text("b.MP3")));
    EXPECT_FALSE(search.is_open());
    // Once the search has closed by itself, a further continuation still gives empty text.
    EXPECT_EQ(find_file({}, std::nullopt, search), Text());
}

TEST(FindFile, DirectoryFilterTellsFoldersFromFiles)
{
    TempFolder folder;
    const Text sub = folder.make_folder("Lyrics");
    const Text file = folder.write("song.mp3", "");
    struct Case {
        const char* name;
        Text pattern;
        Text expected;
    };
    const Case cases[] = {
        {"an existing folder gives its own name", sub, "Lyrics"},
        {"an existing file gives nothing", file, ""},
        {"a missing path gives nothing", folder.child("missing"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSearch search;
        // With the directory filter, a path that names a folder yields that folder's own name.
        EXPECT_EQ(find_file(c.pattern, kAttributeDirectory, search), c.expected);
        // The search stays open only when something was found.
        EXPECT_EQ(search.is_open(), !c.expected.empty());
    }
}

TEST(FindFile, EmptyPatternWithoutOpenSearchGivesNothing)
{
    FileSearch search;
    // With no pattern and no open search, there is nothing to continue, so the result is empty and
    // nothing opens.
    EXPECT_EQ(find_file({}, kAttributeDirectory, search), Text());
    EXPECT_FALSE(search.is_open());
}

TEST(FindFile, EndFindClosesAnOpenSearch)
{
    TempFolder folder;
    folder.write("a.mp3", "");
    folder.write("b.mp3", "");
    FileSearch search;
    ASSERT_FALSE(find_file(folder.child("*.mp3"), std::nullopt, search).empty());
    ASSERT_TRUE(search.is_open());

    end_find(search);

    EXPECT_FALSE(search.is_open());
    // After end_find, continuing gives empty text even though "b.mp3" was not yet returned.
    EXPECT_EQ(find_file({}, std::nullopt, search), Text());
}

TEST(FindFile, NewPatternReplacesTheOpenSearch)
{
    TempFolder first;
    first.write("a.mp3", "");
    first.write("b.mp3", "");
    TempFolder second;
    second.write("only.mp3", "");
    FileSearch search;
    ASSERT_FALSE(find_file(first.child("*.mp3"), std::nullopt, search).empty());

    // The new pattern's only match comes back, and the next continuation is empty, so the first
    // folder's remaining match is gone.
    EXPECT_EQ(find_file(second.child("*.mp3"), std::nullopt, search), Text("only.mp3"));
    EXPECT_EQ(find_file({}, std::nullopt, search), Text());
}

}  // namespace
}  // namespace kevra
