#include "convert/lyric_conversion.h"

#include <string>

#include <gtest/gtest.h>

#include "support/utf8.h"

namespace kevra {
namespace {

using namespace std::string_literals;
using testing::utf8_chars;
using enum LyricEncoding;
constexpr ConversionOutcome Converted = ConversionOutcome::Converted;
constexpr ConversionOutcome Copied = ConversionOutcome::Copied;
// Bytes of no encoding recognized, copied unchanged.
constexpr ConversionOutcome AsIs = ConversionOutcome::Unrecognized;

// Plain literals are GBK bytes; UTF-8 is spelt as u8 literals, UTF-16 byte by byte.
std::string utf8(std::u8string_view text)
{
    return std::string(utf8_chars(text));
}

// A lyric with each kind of line end: CR LF, LF alone and CR alone.
const std::string kMixedGbk = "[00:01.00]晴天\r\n[00:02.00]七里香\n[00:03.00]完\r";
const std::string kMixedUtf8 = utf8(u8"[00:01.00]晴天\r\n[00:02.00]七里香\n[00:03.00]完\r");
const std::string kMixedUtf16Le =
    "\xFF\xFE"
    "[\0" "0\0" "0\0" ":\0" "0\0" "1\0" ".\0" "0\0" "0\0" "]\0" "\x74\x66\x29\x59" "\r\0\n\0"
    "[\0" "0\0" "0\0" ":\0" "0\0" "2\0" ".\0" "0\0" "0\0" "]\0" "\x03\x4E\xCC\x91\x99\x99" "\n\0"
    "[\0" "0\0" "0\0" ":\0" "0\0" "3\0" ".\0" "0\0" "0\0" "]\0" "\x8C\x5B" "\r\0"s;

// 한 (U+D55C) and 😀 (U+1F600) have no GBK code; GB18030 writes them in four bytes.
const std::string kKoreanGb18030 = "\x83\x36\x84\x33";
const std::string kSmileGb18030 = "\x94\x39\xFC\x36";

struct Case {
    const char* name;
    std::string input;
    TargetEncoding target;
    LyricEncoding source;
    ConversionOutcome outcome;
    std::string output;
    int32_t beyond_gbk;
};

TEST(ConvertLyric, DecidesTheEncodingAndWritesTheTarget)
{
    constexpr TargetEncoding gbk = TargetEncoding::Gbk;
    constexpr TargetEncoding to_utf8 = TargetEncoding::Utf8;
    const Case cases[] = {
        // Into GBK.
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8(u8"歌词\r\n"), gbk, Utf8, Converted, "歌词\r\n", 0},
        {"UTF-16LE with its mark", "\xFF\xFE\x4C\x6B\xCD\x8B\r\0\n\0"s, gbk, Utf16Le, Converted, "歌词\r\n", 0},
        {"UTF-16BE with its mark", "\xFE\xFF\x6B\x4C\x8B\xCD\0\n"s, gbk, Utf16Be, Converted, "歌词\n", 0},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", gbk, Utf8, Converted, "", 0},
        {"UTF-16LE mark alone", "\xFF\xFE", gbk, Utf16Le, Converted, "", 0},
        {"UTF-16BE mark alone", "\xFE\xFF", gbk, Utf16Be, Converted, "", 0},
        {"empty file", "", gbk, Ascii, Copied, "", 0},
        {"ASCII", "[ti:Moon River]\r\n", gbk, Ascii, Copied, "[ti:Moon River]\r\n", 0},
        {"UTF-8 with mixed line ends", kMixedUtf8, gbk, Utf8, Converted, kMixedGbk, 0},
        {"UTF-16LE with mixed line ends", kMixedUtf16Le, gbk, Utf16Le, Converted, kMixedGbk, 0},
        {"GBK copied byte for byte", kMixedGbk, gbk, Gbk, Copied, kMixedGbk, 0},
        // C3 A9 is é in UTF-8 and 茅 in GBK: UTF-8 is asked first.
        {"UTF-8 that is valid GBK too", "caf\xC3\xA9", gbk, Utf8, Converted, "caf\xA8\xA6", 0},
        {"UTF-8 beyond GBK", utf8(u8"한😀歌"), gbk, Utf8, Converted, kKoreanGb18030 + kSmileGb18030 + "歌", 2},
        {"UTF-16LE surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, gbk, Utf16Le, Converted, kSmileGb18030, 1},
        // GB18030 gives U+1E3F the code A8 BC, which GBK reads as a private-use character.
        {"character GBK reads as another", utf8(u8"\u1E3F"), gbk, Utf8, Converted, "\xA8\xBC", 1},
        {"GB18030 four-byte characters copied and counted", kKoreanGb18030 + "歌", gbk, Gbk, Copied,
         kKoreanGb18030 + "歌", 1},
        {"zero byte kept", utf8(u8"歌") + "\0"s + utf8(u8"词"), gbk, Utf8, Converted, "\xB8\xE8\0\xB4\xCA"s, 0},
        {"invalid bytes copied", "abc\x81\x20" "def", gbk, Unrecognized, AsIs, "abc\x81\x20" "def", 0},
        {"0xFF copied", "x\xFF", gbk, Unrecognized, AsIs, "x\xFF", 0},
        {"cut-short character at the end", "abc\xB8", gbk, Unrecognized, AsIs, "abc\xB8", 0},
        {"four-byte sequence naming nothing", "\x84\x31\xA5\x30", gbk, Unrecognized, AsIs,
         "\x84\x31\xA5\x30", 0},
        {"UTF-8 mark before bytes valid in nothing", "\xEF\xBB\xBF\xFF", gbk, Unrecognized, AsIs,
         "\xEF\xBB\xBF\xFF", 0},
        // EF BB BF B8 E8 B4 CA 78 reads as GBK once the mark is not taken for one.
        {"UTF-8 mark before GBK text", "\xEF\xBB\xBF" "歌词x", gbk, Gbk, Copied, "\xEF\xBB\xBF" "歌词x", 0},
        {"UTF-16LE mark with an odd byte", "\xFF\xFE\x41", gbk, Unrecognized, AsIs, "\xFF\xFE\x41", 0},
        {"UTF-16LE lone surrogate", "\xFF\xFE\x00\xD8\x41\x00"s, gbk, Unrecognized, AsIs,
         "\xFF\xFE\x00\xD8\x41\x00"s, 0},
        {"overlong UTF-8", "\xC0\xAF\xE0\x80\xAF", gbk, Unrecognized, AsIs, "\xC0\xAF\xE0\x80\xAF", 0},
        // Into UTF-8.
        {"GBK into UTF-8", kMixedGbk, to_utf8, Gbk, Converted, kMixedUtf8, 0},
        {"GB18030 four-byte into UTF-8", kKoreanGb18030 + kSmileGb18030, to_utf8, Gbk, Converted,
         utf8(u8"한😀"), 0},
        {"UTF-16BE into UTF-8", "\xFE\xFF\x6B\x4C\x8B\xCD", to_utf8, Utf16Be, Converted, utf8(u8"歌词"), 0},
        {"UTF-16LE into UTF-8", kMixedUtf16Le, to_utf8, Utf16Le, Converted, kMixedUtf8, 0},
        {"UTF-8 mark dropped", "\xEF\xBB\xBF" + utf8(u8"歌词"), to_utf8, Utf8, Converted, utf8(u8"歌词"), 0},
        {"UTF-8 copied", kMixedUtf8, to_utf8, Utf8, Copied, kMixedUtf8, 0},
        {"ASCII copied into UTF-8", "[ar:x]\n", to_utf8, Ascii, Copied, "[ar:x]\n", 0},
        {"invalid bytes copied into UTF-8", "abc\x81\x20", to_utf8, Unrecognized, AsIs, "abc\x81\x20", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConvertedLyric converted = convert_lyric(c.input, c.target);
        EXPECT_EQ(converted.source, c.source);
        EXPECT_EQ(converted.outcome, c.outcome);
        EXPECT_EQ(converted.bytes, c.output);
        EXPECT_EQ(converted.beyond_gbk, c.beyond_gbk);
    }
}

}  // namespace
}  // namespace kevra
