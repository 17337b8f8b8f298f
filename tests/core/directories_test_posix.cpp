/*
 * POSIX-only tests of delete_directory. Symbolic links inside a tree are removed as links and
 * their targets are left alone. The root is refused, which is checked in a child process confined
 * by chroot.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/directories.h"
#include "core/os_text.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::read_whole_file;
using testing::TempFolder;

TEST(DeleteDirectoryPosix, RemovesLinksWithoutFollowingThem)
{
    TempFolder folder;
    const Text outside_file = folder.write("outside/keep.txt", "kept");
    const Text tree = folder.make_folder("tree");
    folder.write("tree/a.lrc", "x");
    std::filesystem::create_directory_symlink(text_to_path(folder.child("outside")),
                                              text_to_path(folder.child("tree/to_folder")));
    std::filesystem::create_symlink(text_to_path(outside_file), text_to_path(folder.child("tree/to_file")));
    // If delete_directory followed to_folder or to_file, keep.txt under outside would be lost; its
    // unchanged contents show that only the links went.
    EXPECT_TRUE(delete_directory(tree));
    EXPECT_FALSE(std::filesystem::exists(text_to_path(tree)));
    EXPECT_EQ(read_whole_file(outside_file).bytes, "kept");
}

// delete_directory("/") runs in a child confined to an empty folder of its own by
// chroot, so that even a wrong answer cannot reach the real root.
TEST(DeleteDirectoryPosix, RefusesTheRoot)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "confining the child to a folder takes root";
    }
    TempFolder folder;
    const Text marker = folder.write("jail/marker.txt", "x");
    const std::string jail = text_to_utf8(folder.child("jail"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // chdir after chroot keeps the working folder inside the jail. Exit code 2 tells a failed
        // confinement apart from a wrong answer.
        if (::chroot(jail.c_str()) != 0 || ::chdir("/") != 0) {
            ::_exit(2);
        }
        ::_exit(delete_directory("/") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the root was not refused; 2: no confinement";
    // The marker inside the jail proves the call touched nothing there.
    EXPECT_EQ(read_whole_file(marker).bytes, "x");
}

}  // namespace
}  // namespace kevra
