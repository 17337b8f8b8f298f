/*
 * Checks on POSIX that replace_contents gives the new file the same mode bits as the file it
 * replaced.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/disk_file.h"
#include "core/os_text.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::TempFolder;

mode_t permissions_of(const Text& path)
{
    struct stat status {};
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; a failed stat leaves the zeroed status, so the result is 0.
    EXPECT_EQ(::stat(text_to_utf8(path).c_str(), &status), 0);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits,
    // so the result compares directly with 0640.
    return status.st_mode & 07777;
}

TEST(DiskFilePosix, ReplacedFileKeepsItsPermissions)
{
    TempFolder folder;
    const Text path = folder.write("private.lrc", "old");
    ASSERT_EQ(::chmod(text_to_utf8(path).c_str(), 0640), 0);
    ASSERT_TRUE(disk::replace_contents(path, "new"));
    EXPECT_EQ(permissions_of(path), 0640u);
}

}  // namespace
}  // namespace kevra
