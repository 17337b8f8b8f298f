/*
 * Checks the gb18030 helpers against the platform's text conversion. The four-byte encoder and
 * decoder are compared over every character of the first plane and a sample of the planes above.
 * The two-byte codes beyond code page 936 are compared both ways. Malformed four-byte inputs must
 * decode to nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/gb18030.h"
#include "core/os_text.h"

namespace kevra {
namespace {

// GB18030 of one character by the conversion at the system's boundary (ICU's).
std::string reference_encode(char32_t character)
{
    // Builds the character's UTF-16 form so the platform conversion can encode it.
    std::u16string utf16;
    if (character < 0x10000) {
        utf16 += static_cast<char16_t>(character);
    } else {
        // Above U+FFFF a surrogate pair is needed. For example, U+10FFFF − 0x10000 = 0xFFFFF; its
        // top ten bits 0x3FF give 0xDBFF and its low ten bits 0x3FF give 0xDFFF.
        utf16 += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
        utf16 += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    }
    return utf16_to_text(utf16).str();
}

// The table of runs that the Windows conversion relies on, against ICU's GB18030.
TEST(Gb18030FourByte, AgreesWithIcu)
{
    int checked = 0;
    // Every code point up to U+FFFF is tried; above that the step grows to 61, so only a sample is
    // checked.
    for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 61) {
        // Surrogate code points are not characters and cannot stand alone in UTF-16, so they are
        // skipped.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::string expected = reference_encode(c);
        std::string ours;
        const bool four = gb18030::append_four_byte(ours, c);
        // Only characters whose reference code is four bytes must be encoded by append_four_byte
        // and decoded back to the same character; for any other character it must refuse.
        if (expected.size() == 4) {
            ASSERT_TRUE(four) << std::hex << "U+" << static_cast<uint32_t>(c);
            ASSERT_EQ(ours, expected) << std::hex << "U+" << static_cast<uint32_t>(c);
            ASSERT_EQ(gb18030::four_byte_character(ours), c) << std::hex << "U+" << static_cast<uint32_t>(c);
            ++checked;
        } else {
            ASSERT_FALSE(four) << std::hex << "U+" << static_cast<uint32_t>(c) << " has a shorter code";
        }
    }
    // The lower bound catches a loop that skipped almost everything.
    EXPECT_GT(checked, 39000);
}

// The two-byte codes that code page 936 lacks, against ICU's GB18030 both ways.
TEST(Gb18030BeyondCodePage936, AgreesWithIcu)
{
    int codes = 0;
    // Every lead byte from 0x81 to 0xFE is tried with every second byte from 0x40 to 0xFE, and
    // beyond_936_character picks out the codes it knows.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int second = 0x40; second <= 0xFE; ++second) {
            const std::string code = {static_cast<char>(lead), static_cast<char>(second)};
            const std::optional<char16_t> character = gb18030::beyond_936_character(code);
            if (!character) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << std::hex << lead << second);
            ++codes;
            // Each known code must decode, encode and append to the same character and bytes as
            // the platform's conversion.
            EXPECT_EQ(text_to_utf16(Text(code)), std::u16string(1, *character));
            EXPECT_EQ(reference_encode(*character), code);
            std::string appended;
            EXPECT_TRUE(gb18030::append_beyond_936(appended, *character));
            EXPECT_EQ(appended, code);
        }
    }
    // The test expects exactly 81 such codes.
    EXPECT_EQ(codes, 81);
    std::string appended;
    // A character that code page 936 has is refused, and nothing is appended.
    EXPECT_FALSE(gb18030::append_beyond_936(appended, U'\x6B4C')) << "a character 936 has";
    EXPECT_EQ(appended, "");
}

TEST(Gb18030FourByte, NumbersWithoutCharacterGiveNothing)
{
    const struct {
        const char* name;
        std::string_view bytes;
    } cases[] = {
        {"between the first plane and the others", "\x84\x31\xA5\x30"},
        {"beyond U+10FFFF", "\xE3\x32\x9A\x36"},
        {"not the four-byte form", "\x81\x40\x81\x30"},
        {"too short", "\x81\x30\x81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each malformed or out-of-range form gives nullopt rather than a character.
        EXPECT_EQ(gb18030::four_byte_character(c.bytes), std::nullopt);
    }
}

}  // namespace
}  // namespace kevra
