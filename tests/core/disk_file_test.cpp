/*
 * Tests the handle-based disk layer. open_for_reading gives a handle and the file's length, and
 * read_at reads at any offset. replace_contents writes new bytes over a file, including under
 * every sample name, and leaves only the target file in the folder. A failed replacement keeps
 * both the old content and the folder's listing unchanged. The read_all helper drains a handle
 * from an offset, so each read check compares whole strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/disk_file.h"
#include "core/os_text.h"
#include "core/sample_names.h"
#include "support/temp_folder.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::FileContent;
using testing::kSampleNames;
using testing::read_whole_file;
using testing::TempFolder;
using testing::utf8_chars;

// Reads in four-byte pieces until read_at returns zero or less, so the ten-byte file takes three
// calls (4, 4, then 2) and the offset must advance correctly between them. A negative count also
// ends the loop, giving whatever was read before the error.
std::string read_all(disk::Handle handle, int64_t offset)
{
    std::string bytes;
    char buffer[4];
    // Starting at offset 10 of a ten-byte file, the first call returns 0, so the result is empty;
    // starting at 7 it returns 3 once, then 0.
    for (int64_t count; (count = disk::read_at(handle, offset, buffer, sizeof buffer)) > 0; offset += count) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

TEST(DiskFile, ReadsFilesOfEveryName)
{
    TempFolder folder;
    for (const auto& sample : kSampleNames) {
        SCOPED_TRACE(sample.label);
        // The name is converted with utf8_to_text before it reaches the disk layer, so the file
        // must be found under the name that conversion produces.
        const Text path = folder.write(utf8_to_text(utf8_chars(sample.utf8)), "0123456789");
        const disk::OpenedFile file = disk::open_for_reading(path);
        const disk::Handle handle = file.handle;
        ASSERT_NE(handle, disk::kNoHandle);
        EXPECT_EQ(file.length, 10);
        // The length given at open and the one asked of the handle afterwards must agree.
        EXPECT_EQ(disk::length(handle), 10);
        EXPECT_EQ(read_all(handle, 0), "0123456789");
        EXPECT_EQ(read_all(handle, 7), "789");
        EXPECT_EQ(read_all(handle, 10), "");
        // A negative offset is an error, -1, kept apart from the 0 that marks the end; no buffer
        // space is needed to get it.
        EXPECT_EQ(disk::read_at(handle, -1, nullptr, 0), -1);
        // Each sample opens its own file, so the handle is closed on every pass.
        disk::close(handle);
    }
}

TEST(DiskFile, OpensOnlyExistingFiles)
{
    TempFolder folder;
    // The folder is made first so that the third case meets a real folder rather than a missing
    // name.
    folder.make_folder("sub");
    const struct {
        const char* name;
        Text path;
    } cases[] = {
        {"empty path", Text()},
        {"missing file", folder.child("missing.mp3")},
        {"a folder", folder.child("sub")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(disk::open_for_reading(c.path).handle, disk::kNoHandle);
    }
}

TEST(DiskFile, ReplaceContentsWritesFilesOfEveryName)
{
    TempFolder folder;
    for (const auto& sample : kSampleNames) {
        SCOPED_TRACE(sample.label);
        const Text name = utf8_to_text(utf8_chars(sample.utf8));
        // The path passes through folder.child, the same route the reading check below uses, so
        // both see the same name.
        ASSERT_TRUE(disk::replace_contents(folder.child(name), "lyric\r\n"));
        EXPECT_EQ(read_whole_file(folder.child(name)).bytes, "lyric\r\n");
        // The name on disk is the one asked for, as another program sees it.
        EXPECT_TRUE(std::filesystem::exists(text_to_path(folder.path()) / std::filesystem::path(sample.utf8)));
    }
    // Each sample wrote exactly one file, so any count above the number of samples means an extra
    // entry was left.
    EXPECT_EQ(folder.names().size(), std::size(kSampleNames)) << "no temporary file is left";
}

TEST(DiskFile, ReplaceContentsReplacesWholeFiles)
{
    // The string_view with an explicit length of 3 keeps the zero byte that a plain C string
    // literal would stop at.
    const struct {
        const char* name;
        std::string_view old_bytes;
        std::string_view new_bytes;
    } cases[] = {
        {"longer old content is cut", "a much longer old content", "new"},
        {"shorter old content grows", "old", "a much longer new content"},
        {"nothing gives an empty file", "old", ""},
        {"zero bytes are kept", "old", std::string_view("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case lets the listing be compared with the single file "a.lrc".
        TempFolder folder;
        const Text path = folder.write("a.lrc", c.old_bytes);
        EXPECT_TRUE(disk::replace_contents(path, c.new_bytes));
        const FileContent content = read_whole_file(path);
        EXPECT_TRUE(content.exists);
        EXPECT_EQ(content.bytes, c.new_bytes);
        // The only entry is the target, so nothing temporary stayed beside the replaced file.
        EXPECT_EQ(folder.names(), std::vector<Text>{"a.lrc"});
    }
}

// Removes the write bits for owner, group and others and leaves every other bit as it was.
void make_read_only(const Text& path)
{
    using std::filesystem::perms;
    std::filesystem::permissions(text_to_path(path), perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

// A failed replacement leaves the old file as it was and no temporary file behind.
TEST(DiskFile, ReplaceContentsFailsWithoutHarm)
{
    // Each target lambda runs after old.lrc is written, so the read-only case can change that file
    // before the call.
    const struct {
        const char* name;
        std::function<Text(const TempFolder&)> target;
    } cases[] = {
        {"empty path", [](const TempFolder&) { return Text(); }},
        {"missing folder", [](const TempFolder& f) { return f.child("missing/a.lrc"); }},
        {"read-only file",
         [](const TempFolder& f) {
             make_read_only(f.child("old.lrc"));
             return f.child("old.lrc");
         }},
        {"a folder of that name", [](const TempFolder& f) { return f.make_folder("x.lrc"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const Text old = folder.write("old.lrc", "old content");
        // For the read-only case the target is old.lrc itself, so the final check shows a refused
        // write left it intact.
        const Text target = c.target(folder);
        // The listing is taken after the target is set up, so a folder made by a case counts as
        // already there.
        const std::vector<Text> before = folder.names();
        EXPECT_FALSE(disk::replace_contents(target, "new content"));
        EXPECT_EQ(folder.names(), before);
        // old.lrc is checked in every case, including those whose target is elsewhere.
        EXPECT_EQ(read_whole_file(old).bytes, "old content");
    }
}

}  // namespace
}  // namespace kevra
