/*
 * Tests create_directory and delete_directory against real temporary folders. create_directory
 * makes one level only, and reports false when the folder already exists or its parent is missing.
 * delete_directory removes whole trees, including names written in every sample script, but fails
 * on folders holding dot names and on paths that are not a folder of their own. make_tree builds
 * three nested levels, so deletion has to recurse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/directories.h"
#include "core/os_text.h"
#include "core/sample_names.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::exists;
using testing::is_folder;
using testing::join;
using testing::kSampleNames;
using testing::TempFolder;
using testing::utf8_chars;

TEST(CreateDirectory, CreatesOneLevel)
{
    TempFolder folder;
    folder.make_folder("existing");
    const struct {
        const char* name;
        Text path;
        bool created;
        bool folder_after;
    } cases[] = {
        {"new folder", folder.child("new"), true, true},
        {"already there", folder.child("existing"), false, true},
        {"parent missing", join(folder.child("missing"), "new"), false, false},
        {"empty path", Text(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result says whether a folder was made, while folder_after shows the state on disk:
        // an existing folder gives false yet stays a folder.
        EXPECT_EQ(create_directory(c.path), c.created);
        EXPECT_EQ(is_folder(c.path), c.folder_after);
    }
}

TEST(CreateDirectory, CreatesFoldersOfEveryName)
{
    TempFolder folder;
    for (const auto& sample : kSampleNames) {
        SCOPED_TRACE(sample.label);
        const Text path = folder.child(utf8_to_text(utf8_chars(sample.utf8)));
        EXPECT_TRUE(create_directory(path));
        // Checked through std::filesystem with the UTF-8 name, so a name mangled by the Text
        // conversion would fail here.
        EXPECT_TRUE(std::filesystem::is_directory(text_to_path(folder.path()) / std::filesystem::path(sample.utf8)));
    }
}

// A tree of folders and files with every sample name, three levels deep.
Text make_tree(const TempFolder& folder)
{
    Text level = "tree";
    for (int depth = 0; depth < 3; ++depth) {
        folder.make_folder(level);
        for (const auto& sample : kSampleNames) {
            folder.write(join(level, utf8_to_text(utf8_chars(sample.utf8))), "x");
        }
        // Each level nests inside the last: tree, tree/sub, tree/sub/sub.
        level = join(level, "sub");
    }
    return folder.child("tree");
}

TEST(DeleteDirectory, RemovesNestedFolders)
{
    const struct {
        const char* name;
        Text (*path)(const Text& tree);
    } cases[] = {
        {"plain path", [](const Text& tree) { return tree; }},
        {"leading spaces are ignored", [](const Text& tree) { return concat_text("  ", tree); }},
        {"trailing separator", [](const Text& tree) { return join(tree, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, since each case deletes its tree.
        TempFolder folder;
        const Text tree = make_tree(folder);
        EXPECT_TRUE(delete_directory(c.path(tree)));
        EXPECT_FALSE(exists(tree));
        // An empty parent shows that no part of the tree was left behind.
        EXPECT_TRUE(folder.names().empty());
    }
}

TEST(DeleteDirectory, KeepsFoldersWithDotNames)
{
    TempFolder folder;
    const Text tree = folder.make_folder("tree");
    folder.write("tree/.keep", "x");
    folder.write("tree/a.lrc", "x");
    folder.write("tree/sub/.keep", "x");
    // A dot entry makes the call fail, yet deletion goes on: a.lrc is gone, while both .keep files
    // and the sub folder holding one remain.
    EXPECT_FALSE(delete_directory(tree));
    EXPECT_EQ(folder.names("tree"), (std::vector<Text>{".keep", "sub"}));
    EXPECT_EQ(folder.names("tree/sub"), std::vector<Text>{".keep"});
}

TEST(DeleteDirectory, RefusesWhatIsNoFolderOfItsOwn)
{
    TempFolder folder;
    const Text file = folder.write("file.txt", "x");
    // Drive roots are refused before anything is listed: these calls never touch a
    // drive. "/" on Linux is tested apart, where it cannot reach the real root.
    const struct {
        const char* name;
        Text path;
    } cases[] = {
        {"empty path", Text()},
        {"spaces only", "   "},
        {"drive", "C:"},
        {"drive root", "C:\\"},
        {"drive root with a slash", " c:/"},
        {"missing folder", folder.child("missing")},
        {"a file", file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(delete_directory(c.path));
    }
    // Refusing the file path must also leave the file in place.
    EXPECT_TRUE(exists(file));
}

}  // namespace
}  // namespace kevra
