/*
 * Tests the numbered-file layer. open_file gives a nonzero number, or 0 on failure. That number
 * then reads bytes and lines, seeks, reports length and is refused writes, and after close_file it
 * is retired for good. The write_file tests check that the whole content replaces any old file,
 * that failures return false, and that nothing is left behind. OpenFile ties each number to a
 * test's scope, and entry_names lists a folder with std::filesystem, apart from the code under
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/os_text.h"
#include "support/test_paths.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::FileContent;
using testing::join;
using testing::TempFolder;
using testing::read_whole_file;

// A disk file opened with open_file, closed when the test ends.
class OpenFile {
public:
    // Copying is deleted so that close_file runs exactly once for each opened number.
    explicit OpenFile(const Text& path) : number_(open_file(path)) {}
    ~OpenFile() { close_file(number_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    FileNumber number() const { return number_; }

private:
    FileNumber number_;
};

// Byte i holds the value i, so a read at any position can be checked by value.
std::string hundred_bytes()
{
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
        bytes += static_cast<char>(i);
    }
    return bytes;
}

// Directory order is unspecified, so callers compare only the count or a single name.
std::vector<std::string> entry_names(const Text& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(text_to_path(folder))) {
        names.push_back(text_to_utf8(path_to_text(entry.path().filename())));
    }
    return names;
}

TEST(DiskFiles, ReadSeekAndLength)
{
    const TempFolder folder;
    const OpenFile file(folder.write("song.mp3", hundred_bytes()));
    const FileNumber f = file.number();
    // 0 is the failure value of open_file, so later checks would be meaningless.
    ASSERT_NE(f, 0);
    EXPECT_EQ(file_length(f), 100);
    EXPECT_EQ(file_read_bytes(f, 3), ByteSet(std::string_view("\x00\x01\x02", 3)));
    EXPECT_EQ(file_read_bytes(f, 2), ByteSet(std::string_view("\x03\x04", 2)));
    EXPECT_EQ(file_read_bytes(f, 0), ByteSet());
    // A negative count reads nothing and, as the next reads show, does not move the position.
    EXPECT_EQ(file_read_bytes(f, -5), ByteSet());
    EXPECT_TRUE(file_seek(f, kSeekFromStart, 98));
    // After seeking to 98, asking for 128 bytes gives only the two that remain, bytes 98 and 99.
    EXPECT_EQ(file_read_bytes(f, 128), ByteSet(std::string_view("\x62\x63", 2)));
    EXPECT_EQ(file_read_bytes(f, 1), ByteSet());
    EXPECT_TRUE(stream_at_end(f));
    // A position beyond the end is allowed and reads nothing.
    EXPECT_TRUE(file_seek(f, kSeekFromStart, 500));
    EXPECT_EQ(file_read_bytes(f, 1), ByteSet());
    EXPECT_TRUE(stream_rewind(f));
    // After the rewind, the first byte read is byte 0 again.
    EXPECT_EQ(file_read_bytes(f, 1), ByteSet(std::string_view("\x00", 1)));
}

TEST(DiskFiles, SeekBeforeTheStartKeepsThePosition)
{
    // The tag reader seeks 128 bytes before the end; in a 100-byte file it then reads
    // from the start.
    const TempFolder folder;
    const OpenFile file(folder.write("short.mp3", hundred_bytes()));
    const FileNumber f = file.number();
    // 100 − 128 is −28, so the seek fails, the position stays at 0, and the next read gets all 100
    // bytes.
    EXPECT_FALSE(file_seek(f, kSeekFromStart, file_length(f) - 128));
    EXPECT_EQ(file_read_bytes(f, 128), ByteSet(hundred_bytes()));
}

TEST(DiskFiles, OpenFailuresGiveZero)
{
    const TempFolder folder;
    EXPECT_EQ(open_file(Text()), 0);
    EXPECT_EQ(open_file(folder.child("missing.mp3")), 0);
    EXPECT_EQ(open_file(folder.child(join("no folder", "missing.mp3"))), 0);
}

TEST(DiskFiles, ReadLinesAndRefuseWrites)
{
    const TempFolder folder;
    std::string long_line;
    // 5000 pairs make a single 10000-byte line.
    for (int i = 0; i < 5000; ++i) {
        long_line += "\xC1\x0A";
    }
    const OpenFile file(folder.write("lines.txt", "one\r\n" + long_line + "\nlast"));
    const FileNumber f = file.number();
    // The "\r\n" after "one" is dropped whole and not left at the start of the next line.
    EXPECT_EQ(stream_read_line(f), Text("one"));
    EXPECT_EQ(stream_read_line(f), Text(long_line));
    // The last line has no ending and is still returned.
    EXPECT_EQ(stream_read_line(f), Text("last"));
    EXPECT_TRUE(stream_at_end(f));
    // The write is refused and the file keeps its length: 5 bytes of "one\r\n", 10000 of the long
    // line and 5 of "\nlast", 10010 in all.
    EXPECT_FALSE(stream_write_text(f, "x"));
    EXPECT_EQ(file_length(f), static_cast<int64_t>(5 + long_line.size() + 5));
}

TEST(DiskFiles, ClosedNumbersAreRetired)
{
    const TempFolder folder;
    const FileNumber f = open_file(folder.write("a.mp3", "abc"));
    ASSERT_NE(f, 0);
    close_file(f);
    // A closed number behaves like an unknown one: length −1 and empty reads.
    EXPECT_EQ(file_length(f), -1);
    EXPECT_EQ(file_read_bytes(f, 1), ByteSet());
    // A later file gets a number of its own.
    const OpenFile again(folder.child("a.mp3"));
    // The reopened file gets a different number, so an old number cannot reach the new file.
    EXPECT_NE(again.number(), f);
}

TEST(WriteFile, WritesTheWholeContent)
{
    struct Case {
        const char* name;
        std::string existing;  // empty: no file before the write
        ByteSet content;
    };
    const std::vector<Case> cases = {
        {"new empty file", "", ByteSet()},
        {"new file with zero bytes", "", ByteSet(std::string_view("a\0b", 3))},
        {"replaces a longer file", "a much longer old lyric", text_to_bytes("new")},
        {"empties an existing file", "old", ByteSet()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        // An empty existing value leaves the path unwritten, so write_file must create the file.
        // The non-ASCII name also exercises the path conversion.
        const Text path = c.existing.empty() ? folder.child("歌词.lrc") : folder.write("歌词.lrc", c.existing);
        EXPECT_TRUE(write_file(path, c.content));
        const FileContent written = read_whole_file(path);
        EXPECT_TRUE(written.exists);
        EXPECT_EQ(written.bytes, c.content.view());
        // One entry means no temporary file stayed beside the written one.
        EXPECT_EQ(entry_names(folder.path()).size(), 1U);
    }
}

TEST(WriteFile, FailuresReportFalseAndLeaveNothingBehind)
{
    const TempFolder folder;
    EXPECT_FALSE(write_file(Text(), text_to_bytes("x")));

    // The missing folder is not created, so the temporary folder stays empty.
    EXPECT_FALSE(write_file(folder.child(join("missing", "a.lrc")), text_to_bytes("x")));
    EXPECT_TRUE(entry_names(folder.path()).empty());

    // A folder where the file should go cannot be replaced; it stays whole, and no
    // temporary file is left beside it.
    const Text taken = folder.make_folder("taken.lrc");
    // The file inside shows that the folder in the way was not emptied or replaced.
    folder.write(join("taken.lrc", "inside.txt"), "kept");
    EXPECT_FALSE(write_file(taken, text_to_bytes("x")));
    EXPECT_EQ(entry_names(folder.path()), std::vector<std::string>{"taken.lrc"});
    EXPECT_EQ(read_whole_file(folder.child(join("taken.lrc", "inside.txt"))).bytes, "kept");
}

}  // namespace
}  // namespace kevra
