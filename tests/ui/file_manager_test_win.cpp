/*
 * Checks the explorer command that file_manager_command builds. The folder is quoted after
 * "/n,/root," and ends in exactly one backslash: one is added when missing and not doubled when
 * already there. An empty folder gives a lone backslash.
 */
#include <gtest/gtest.h>

#include "ui/file_manager.h"

namespace kevra::ui {
namespace {

TEST(FileManagerCommand, StartsExplorerOnTheFolderWithOneBackslash)
{
    struct Case {
        const char* name;
        Text folder;
        Text command;
    };
    const Case cases[] = {
        {"a folder gets its backslash", "D:\\Lyrics", "explorer /n,/root,\"D:\\Lyrics\\\""},
        {"a folder with its backslash keeps one", "D:\\Lyrics\\", "explorer /n,/root,\"D:\\Lyrics\\\""},
        {"a drive root", "D:\\", "explorer /n,/root,\"D:\\\""},
        {"an empty folder gives a lone backslash", "", "explorer /n,/root,\"\\\""},
        // "錦" is 0xE5 0x5C: its second byte does not end the folder.
        {"a GBK second byte 0x5C", "D:\\\xe5\x5c", "explorer /n,/root,\"D:\\\xe5\x5c\\\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(file_manager_command(c.folder), c.command);
    }
}

}  // namespace
}  // namespace kevra::ui
