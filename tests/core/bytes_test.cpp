/*
 * Checks the ByteSet helpers: cutting with bytes_left and bytes_mid, blank buffers, conversion to
 * Text that stops at the first zero byte, and one-based byte access. Each table test builds its
 * cases up front and checks them under SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bytes.h"

namespace kevra {
namespace {

// Wraps a string_view in a ByteSet; literals holding zero bytes must be given with an explicit
// length.
ByteSet bytes(std::string_view b)
{
    return ByteSet(b);
}

TEST(ByteSetCut, LeftAndMid)
{
    struct Case {
        const char* name;
        ByteSet actual;
        ByteSet expected;
    };
    const ByteSet five = bytes("12345");
    const ByteSet tag = bytes("TAGabc");
    // bytes_mid takes a one-based start and moves a start below 1 up to 1, so (tag, 0, 3) gives
    // TAG. A count past the end is cut, so start 4 with count 30 on the six bytes TAGabc gives
    // abc.
    const std::vector<Case> cases = {
        {"left beyond the length", bytes_left(five, 9), five},
        {"left negative", bytes_left(five, -1), ByteSet()},
        {"left keeps zero bytes", bytes_left(bytes(std::string_view("a\0b", 3)), 2), bytes(std::string_view("a\0", 2))},
        {"mid count cut to the rest", bytes_mid(tag, 4, 30), bytes("abc")},
        {"mid start zero counts as 1", bytes_mid(tag, 0, 3), bytes("TAG")},
        {"mid negative start counts as 1", bytes_mid(tag, -9, 1), bytes("T")},
        {"mid start beyond the end", bytes_mid(tag, 7, 1), ByteSet()},
        {"mid count zero", bytes_mid(tag, 1, 0), ByteSet()},
        {"mid last byte", bytes_mid(tag, 6, 1), bytes("c")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(ByteSetValue, BlankBytes)
{
    EXPECT_EQ(blank_bytes(0), ByteSet());
    EXPECT_EQ(blank_bytes(-4), ByteSet());
    EXPECT_EQ(blank_bytes(3), bytes(std::string_view("\0\0\0", 3)));
    // An empty blank buffer holds no storage at all, not a pointer to zero bytes.
    EXPECT_EQ(blank_bytes(0).data(), nullptr);
    EXPECT_EQ(bytes_length(blank_bytes(7)), 7);
}

TEST(ByteSetValue, BlankBytesAreWritableInPlace)
{
    ByteSet buffer = blank_bytes(2);
    buffer.data()[0] = 'o';
    buffer.data()[1] = 'k';
    EXPECT_EQ(bytes_to_text(buffer), Text("ok"));
}

TEST(ByteSetText, ConversionsStopAtZeroBytes)
{
    struct Case {
        const char* name;
        ByteSet b;
        Text expected;
    };
    const std::vector<Case> cases = {
        {"up to the first zero byte", bytes(std::string_view("ab\0cd", 5)), "ab"},
        {"only zero bytes", blank_bytes(255), ""},
        {"empty", ByteSet(), ""},
        {"no zero byte", bytes("\xCC\xE1\xCA\xBE"), "提示"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bytes_to_text(c.b), c.expected);
        // bytes_to_text and read_text_in_bytes must agree on every case.
        EXPECT_EQ(read_text_in_bytes(c.b), c.expected);
    }
    EXPECT_EQ(text_to_bytes(Text()), ByteSet());
    EXPECT_EQ(text_to_bytes("ab"), bytes("ab"));
}

TEST(ByteSetValue, ByteAccessIsOneBased)
{
    const ByteSet b = bytes("\x01\xFF");
    EXPECT_EQ(b.at(1), 0x01);
    EXPECT_EQ(b.at(2), 0xFF);
}

}  // namespace
}  // namespace kevra
