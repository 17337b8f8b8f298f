#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <optional>
#include <string>

#include "core/gb18030.h"

namespace kevra {
namespace {

// GB18030 of one character by glibc's iconv, or nothing when it has none.
class ReferenceGb18030 {
public:
    ReferenceGb18030() : cd_(iconv_open("GB18030", "UTF-32LE")) {}
    ~ReferenceGb18030() { iconv_close(cd_); }

    std::optional<std::string> encode(char32_t character)
    {
        char in[4];
        std::memcpy(in, &character, sizeof in);
        char out[8];
        char* in_at = in;
        char* out_at = out;
        std::size_t in_left = sizeof in;
        std::size_t out_left = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        return std::string(out, out_at);
    }

private:
    iconv_t cd_;
};

// The table of runs that the Windows conversion relies on, against glibc's GB18030.
TEST(Gb18030FourByte, AgreesWithIconv)
{
    ReferenceGb18030 reference;
    int checked = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 61) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::optional<std::string> expected = reference.encode(c);
        std::string ours;
        const bool four = gb18030::append_four_byte(ours, c);
        if (expected && expected->size() == 4) {
            ASSERT_TRUE(four) << std::hex << "U+" << static_cast<uint32_t>(c);
            ASSERT_EQ(ours, *expected) << std::hex << "U+" << static_cast<uint32_t>(c);
            ASSERT_EQ(gb18030::four_byte_character(ours), c) << std::hex << "U+" << static_cast<uint32_t>(c);
            ++checked;
        } else {
            ASSERT_FALSE(four) << std::hex << "U+" << static_cast<uint32_t>(c) << " has a shorter code or none";
        }
    }
    EXPECT_GT(checked, 39000);
}

TEST(Gb18030FourByte, NumbersWithoutCharacterGiveNothing)
{
    const struct {
        const char* name;
        std::string_view bytes;
    } cases[] = {
        {"a number left free by later editions", "\x82\x35\x90\x37"},
        {"between the first plane and the others", "\x84\x31\xA5\x30"},
        {"beyond U+10FFFF", "\xE3\x32\x9A\x36"},
        {"not the four-byte form", "\x81\x40\x81\x30"},
        {"too short", "\x81\x30\x81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gb18030::four_byte_character(c.bytes), std::nullopt);
    }
}

}  // namespace
}  // namespace kevra
