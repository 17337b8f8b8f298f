/*
 * Checks memory streams, which are addressed by a FileNumber like files. The tests cover reading
 * lines, stopping on bytes 0 and 0x1A, reading past the end, long lines of two-byte characters,
 * writes that grow or overwrite the stream, and the failure values of numbers that are not open.
 * Each test gets its stream from the MemoryStream helper. The helper opens a stream, writes the
 * given bytes, rewinds to the first byte, and closes the number when it goes out of scope. All
 * reads and writes go through the free functions with that number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files.h"

namespace kevra {
namespace {

// A memory stream holding bytes, closed when the test ends.
class MemoryStream {
public:
    // The rewind is needed because writing leaves the position at the end. There stream_at_end is
    // true, so lines() would give nothing.
    explicit MemoryStream(std::string_view bytes = {}) : number_(open_memory_stream())
    {
        stream_write_bytes(number_, ByteSet(bytes));
        stream_rewind(number_);
    }
    ~MemoryStream() { close_file(number_); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    FileNumber number() const { return number_; }

    // Every line stream_read_line gives while stream_at_end is false.
    std::vector<Text> lines() const
    {
        std::vector<Text> result;
        // The loop ends on stream_at_end, not on an empty result, because an empty line is a real
        // line: "a\r\nb\n\nc" gives a, b, an empty line and c.
        while (!stream_at_end(number_)) {
            result.push_back(stream_read_line(number_));
        }
        return result;
    }

private:
    FileNumber number_;
};

TEST(MemoryStream, ReadLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Text> expected;
    };
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {"cr lf, lf and an empty line", "a\r\nb\n\nc", {"a", "b", "", "c"}},
        {"only the last carriage return goes", "x\r\r\n", {"x\r"}},
        {"a carriage return without line feed", "x\r", {"x"}},
        {"a line feed as second byte", "\xB0\x0A" "b\nc", {"\xB0\x0A" "b", "c"}},
        {"a trailing line feed adds no line", "a\n", {"a"}},
        {"header lines", "HTTP/1.1 200 OK\r\nSet-Cookie: a=b\r\n\r\n", {"HTTP/1.1 200 OK", "Set-Cookie: a=b", ""}},
        {"a dangling lead byte ends the data", "a\n\xC1", {"a", "\xC1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of this statement, so every case reads from a
        // fresh number.
        EXPECT_EQ(MemoryStream(c.bytes).lines(), c.expected);
    }
}

TEST(MemoryStream, ZeroAnd1AEndALineWithoutBeingConsumed)
{
    for (const char end : {'\0', '\x1A'}) {
        SCOPED_TRACE(static_cast<int>(end));
        const MemoryStream stream(std::string("ab") + end + "cd");
        // The line "ab" stops before the 0 or 0x1A byte and leaves that byte unread.
        EXPECT_EQ(stream_read_line(stream.number()), Text("ab"));
        EXPECT_FALSE(stream_at_end(stream.number()));
        // The line stops again on the same byte, so the stream does not move on.
        EXPECT_EQ(stream_read_line(stream.number()), Text());
        // Only a raw one-byte read steps past the stop byte, after which the line "cd" follows.
        EXPECT_EQ(file_read_bytes(stream.number(), 1), ByteSet(std::string_view(&end, 1)));
        EXPECT_EQ(stream_read_line(stream.number()), Text("cd"));
    }
}

TEST(MemoryStream, ReadingAtTheEndGivesEmptyAndStays)
{
    const MemoryStream stream("a\n");
    EXPECT_EQ(stream_read_line(stream.number()), Text("a"));
    EXPECT_TRUE(stream_at_end(stream.number()));
    // After the last line the stream stays at its end, and each further read gives an empty Text.
    EXPECT_EQ(stream_read_line(stream.number()), Text());
    EXPECT_EQ(stream_read_line(stream.number()), Text());
    EXPECT_TRUE(stream_at_end(stream.number()));
}

TEST(MemoryStream, LongLinesAcrossReadBlocks)
{
    // Lines longer than any block, with a two-byte character astride each block edge
    // and a line feed as its second byte.
    std::string first(5000, 'a');
    first += "\xB0\x0A";
    first += std::string(70000, 'b');
    std::string second;
    for (int i = 0; i < 100000; ++i) {
        second += "\xC1\x0A";
    }
    // The first line ends in CR LF and the second in LF; "end" has no line end and still comes
    // back as the third line.
    const MemoryStream stream(first + "\r\n" + second + "\n" + "end");
    EXPECT_EQ(stream.lines(), (std::vector<Text>{Text(first), Text(second), "end"}));
    // Prefixes of 4095 and 4096 bytes start the pairs at odd and even offsets, so the 0x0A second
    // bytes fall on both parities.
    for (std::size_t odd_start : {4095U, 4096U}) {
        SCOPED_TRACE(odd_start);
        const MemoryStream shifted(std::string(odd_start, 'x') + second + "\n");
        EXPECT_EQ(shifted.lines(), (std::vector<Text>{Text(std::string(odd_start, 'x') + second)}));
    }
}

TEST(MemoryStream, WritesGrowTheStream)
{
    const MemoryStream stream;
    const FileNumber f = stream.number();
    EXPECT_TRUE(stream_at_end(f));
    EXPECT_TRUE(stream_write_text(f, "ab"));
    EXPECT_TRUE(stream_write_bytes(f, ByteSet(std::string_view("\0c", 2))));
    EXPECT_TRUE(stream_write_bytes(f, ByteSet()));
    // Length 4 is "ab" plus the two bytes "\0c"; the empty write succeeds and adds nothing.
    EXPECT_EQ(file_length(f), 4);
    EXPECT_TRUE(stream_at_end(f));
    EXPECT_TRUE(stream_rewind(f));
    EXPECT_FALSE(stream_at_end(f));
    EXPECT_EQ(file_read_bytes(f, 10), ByteSet(std::string_view("ab\0c", 4)));
    // A write inside the stream overwrites; one after a seek past the end fills the
    // gap with zero bytes.
    EXPECT_TRUE(file_seek(f, kSeekFromStart, 1));
    EXPECT_TRUE(stream_write_text(f, "X"));
    // Offsets count from 0, so offset 1 was the 'b'. Seeking to 6 in a 4-byte stream succeeds and
    // counts as the end. Writing there leaves bytes 4 and 5 as zeros and the length at 7.
    EXPECT_TRUE(file_seek(f, kSeekFromStart, 6));
    EXPECT_TRUE(stream_at_end(f));
    EXPECT_TRUE(stream_write_text(f, "e"));
    stream_rewind(f);
    EXPECT_EQ(file_read_bytes(f, 10), ByteSet(std::string_view("aX\0c\0\0e", 7)));
}

TEST(FileNumbers, NumbersThatAreNotOpenGiveFailureResults)
{
    const FileNumber closed = open_memory_stream();
    close_file(closed);
    // The numbers are 0, a negative number, a number just closed and one never given out. Each
    // call must return its failure value, and the loop also calls close_file on each.
    for (const FileNumber f : {0, -3, closed, 999999}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(file_length(f), -1);
        EXPECT_FALSE(file_seek(f, kSeekFromStart, 0));
        EXPECT_EQ(file_read_bytes(f, 4), ByteSet());
        EXPECT_FALSE(stream_write_text(f, "a"));
        EXPECT_FALSE(stream_write_bytes(f, text_to_bytes("a")));
        EXPECT_FALSE(stream_rewind(f));
        EXPECT_TRUE(stream_at_end(f));
        EXPECT_EQ(stream_read_line(f), Text());
        close_file(f);
    }
}

TEST(FileNumbers, EachStreamHasItsOwnNumber)
{
    const MemoryStream one("1");
    const MemoryStream two("2");
    // Numbers are nonzero and distinct, and reading one stream does not move the other.
    EXPECT_NE(one.number(), 0);
    EXPECT_NE(one.number(), two.number());
    EXPECT_EQ(file_read_bytes(two.number(), 1), text_to_bytes("2"));
    EXPECT_EQ(file_read_bytes(one.number(), 1), text_to_bytes("1"));
}

}  // namespace
}  // namespace kevra
