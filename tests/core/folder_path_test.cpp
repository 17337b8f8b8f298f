/*
 * Tests create_folder_path, which creates every missing level of a folder path and returns
 * kFolderPathExisted, kFolderPathCreated or kFolderPathFailed. On failure it removes the levels it
 * created below the deepest level that already existed, and leaves earlier files and folders
 * alone. For relative paths the first piece is never tested or created; the fixture runs those
 * tests with the temporary folder as the current folder.
 */
#include "core/folder_path.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "core/os_text.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::exists;
using testing::is_folder;
using testing::join;
using testing::separator;
using testing::TempFolder;

// A level name no file system accepts, so that creating it fails for root too.
const Text kTooLong(std::string(300, 'n'));

TEST(CreateFolderPath, CreatesTheMissingLevels)
{
    TempFolder base;
    base.make_folder("existing");
    struct Case {
        const char* name;
        Text path;
        int32_t result;
    };
    // An existing path gives Existed even with a trailing separator, and any created level gives
    // Created, however many levels are missing.
    const Case cases[] = {
        {"an existing folder", base.child("existing"), kFolderPathExisted},
        {"an existing folder with a trailing separator", concat_text(base.child("existing"), separator()),
         kFolderPathExisted},
        {"one missing level", join(base.child("existing"), "one"), kFolderPathCreated},
        {"several missing levels", join(join(base.child("new"), "a"), "b"), kFolderPathCreated},
        {"missing levels with a trailing separator", concat_text(join(base.child("trail"), "a"), separator()),
         kFolderPathCreated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(create_folder_path(c.path), c.result);
        // Whatever the result, the path must be a folder afterwards.
        EXPECT_TRUE(is_folder(c.path));
    }
}

TEST(CreateFolderPath, EmptyOrBlankPathFails)
{
    // A path of spaces fails just as the empty path does.
    for (const Text path : {"", "   "}) {
        SCOPED_TRACE(path.str());
        EXPECT_EQ(create_folder_path(path), kFolderPathFailed);
    }
}

TEST(CreateFolderPath, LoneSeparatorIsAnExistingRoot)
{
    // A lone separator is a root, which exists.
    EXPECT_EQ(create_folder_path(separator()), kFolderPathExisted);
}

// A failed creation removes the levels the call made below the deepest existing
// level, and never touches anything that was there before.
TEST(CreateFolderPath, FailedCreationRemovesOnlyWhatItCreated)
{
    struct Case {
        const char* name;
        Text relative;  // the path below the temporary folder
    };
    // The first two cases make levels under "keep" and then fail on the overlong last level. The
    // third fails because "file" is a file. The fourth fails because creating the
    // doubled-separator level meets an existing "keep".
    const Case cases[] = {
        {"the level after the deepest existing one is removed again", join(join("keep", "a"), kTooLong)},
        {"deeper created levels go too", join(join(join("keep", "a"), "b"), kTooLong)},
        {"a file standing where a level must go stays", join(join("keep", "file"), "a")},
        // The level "keep" followed by a separator is no directory to the search, and
        // creating it fails because it exists.
        {"an existing folder reached through a doubled separator stays", join(join("keep", ""), "a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder base;
        base.make_folder("keep");
        const Text mine = base.write(join("keep", "mine.txt"), "user's");
        const Text file = base.write(join("keep", "file"), "user's");

        // Each path fails, and "keep/a" must be gone afterwards while both files the user had
        // there stay unchanged.
        EXPECT_EQ(create_folder_path(base.child(c.relative)), kFolderPathFailed);
        EXPECT_FALSE(exists(base.child(join("keep", "a"))));
        EXPECT_EQ(testing::read_whole_file(mine).bytes, "user's");
        EXPECT_EQ(testing::read_whole_file(file).bytes, "user's");
    }
}

// Relative paths resolve against the current folder; their first piece is never
// tested or created.
class CreateRelativeFolderPath : public ::testing::Test {
protected:
    // The member initializer for previous_ runs before this body, so it holds the folder that was
    // current before the change.
    CreateRelativeFolderPath() { std::filesystem::current_path(text_to_path(base_.path())); }
    // The destructor body runs before base_ is destroyed, so the temporary folder is no longer
    // current when it is removed.
    ~CreateRelativeFolderPath() override { std::filesystem::current_path(previous_); }

    TempFolder base_;

private:
    std::filesystem::path previous_ = std::filesystem::current_path();
};

TEST_F(CreateRelativeFolderPath, FirstPieceIsNeverCreated)
{
    struct Case {
        const char* name;
        Text path;
        int32_t result;
    };
    // Since "lyrics" is never created, "lyrics/x" fails. A path that is only "lyrics" has no level
    // to create and still reports Created.
    const Case cases[] = {
        {"a missing first piece makes the next level fail", join("lyrics", "x"), kFolderPathFailed},
        {"a single piece has no level to create", "lyrics", kFolderPathCreated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(create_folder_path(c.path), c.result);
        // In both cases "lyrics" must not exist afterwards.
        EXPECT_FALSE(std::filesystem::exists("lyrics"));
    }
}

TEST_F(CreateRelativeFolderPath, LevelsCreatedBeforeAnyExistingLevelStay)
{
    base_.make_folder("rel");

    // The overlong last level makes the call fail after "new" has been made.
    EXPECT_EQ(create_folder_path(join(join("rel", "new"), kTooLong)), kFolderPathFailed);
    // Unlike the absolute case, "new" stays, because the first piece "rel" is never tested and so
    // no existing level is known.
    EXPECT_TRUE(is_folder(join("rel", "new")));
}

TEST_F(CreateRelativeFolderPath, CreatesBelowAnExistingFirstPiece)
{
    base_.make_folder("rel");

    // Both levels below the existing "rel" are created.
    EXPECT_EQ(create_folder_path(join(join("rel", "a"), "b")), kFolderPathCreated);
    EXPECT_TRUE(is_folder(join(join("rel", "a"), "b")));
}

}  // namespace
}  // namespace kevra
