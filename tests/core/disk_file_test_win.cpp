/*
 * Windows checks of file sharing. replace_contents must fail, changing nothing, while another
 * handle denies all sharing. A handle from open_for_reading must still let another program open
 * the file for reading and writing.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "core/disk_file.h"
#include "core/os_text_win.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::read_whole_file;
using testing::TempFolder;

TEST(DiskFileWindows, ReplaceContentsFailsWhileAnotherProgramHoldsTheFile)
{
    TempFolder folder;
    const Text path = folder.write("held.lrc", "old content");
    // A share mode of 0 denies every other open of the file until this handle closes.
    HANDLE held = CreateFileW(text_to_wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(disk::replace_contents(path, "new content"));
    // Closed before the checks so that read_whole_file can open the file again.
    CloseHandle(held);
    EXPECT_EQ(read_whole_file(path).bytes, "old content");
    EXPECT_EQ(folder.names(), std::vector<Text>{"held.lrc"});
}

TEST(DiskFileWindows, ReadingLetsOthersReadAndWrite)
{
    TempFolder folder;
    const Text path = folder.write("shared.mp3", "tag");
    const disk::Handle handle = disk::open_for_reading(path).handle;
    ASSERT_NE(handle, disk::kNoHandle);
    // This open succeeds only if the disk layer's handle allows others both to read and to write.
    HANDLE other = CreateFileW(text_to_wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(other, INVALID_HANDLE_VALUE);
    CloseHandle(other);
    disk::close(handle);
}

}  // namespace
}  // namespace kevra
