/*
 * Checks the Text value and the byte-level text functions over it. A Text is a run of bytes in the
 * system code page, where an absent and an empty Text are one value and a zero byte ends it.
 * Positions count from 1, and out-of-range counts are clamped or give empty. Searching, splitting,
 * trimming and letter case step through two-byte characters, so a second byte never counts as a
 * character of its own. Number conversion, joining, byte order and arrays are also checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"

namespace kevra {
namespace {

// Texts with bytes that a literal cannot spell plainly (GBK lead and second bytes).
Text bytes(std::string_view b)
{
    return Text(b);
}

TEST(TextValue, AbsentAndEmptyAreOneValue)
{
    // Null, "" and the default Text compare equal; c_str_or_null gives null for that empty value
    // and a pointer for non-empty text.
    EXPECT_EQ(Text(nullptr), Text());
    EXPECT_EQ(Text(""), Text());
    EXPECT_EQ(compare_text(Text(), Text("")), 0);
    EXPECT_EQ(Text().c_str_or_null(), nullptr);
    EXPECT_STREQ(Text("a").c_str_or_null(), "a");
}

TEST(TextValue, EndsAtTheFirstZeroByte)
{
    using namespace std::string_literals;
    // "ab\0cd"s is a 5-byte std::string, and Text keeps only the 2 bytes before the zero.
    EXPECT_EQ(Text("ab\0cd"s), Text("ab"));
    EXPECT_EQ(Text(std::string_view("\0x", 2)), Text());
    // concat_text cuts each piece the same way, so "c\0d" adds only c.
    EXPECT_EQ(concat_text("ab", std::string_view("c\0d", 3)), Text("abc"));
}

TEST(TextValue, SystemTextsAreGbkBytes)
{
    // The narrow source literal must reach Text as these four bytes, so the test build compiles
    // literals in that code page.
    EXPECT_EQ(Text("提示").view(), "\xCC\xE1\xCA\xBE");
}

struct CutCase {
    const char* name;
    Text (*cut)(const Text&);
    Text expected;
};

TEST(TextCut, LeftRightMidClampOrGiveEmpty)
{
    const Text abc("abc");
    // Positions count from 1, so text_mid(t, 3, 1) is the third byte "c". Start 0 gives empty
    // instead of being moved to 1, and a count of INT32_MAX from 1 gives all three bytes.
    const std::vector<CutCase> cases = {
        {"left beyond the length", [](const Text& t) { return text_left(t, 5); }, "abc"},
        {"left negative", [](const Text& t) { return text_left(t, -1); }, ""},
        {"left zero", [](const Text& t) { return text_left(t, 0); }, ""},
        {"left two", [](const Text& t) { return text_left(t, 2); }, "ab"},
        {"right two", [](const Text& t) { return text_right(t, 2); }, "bc"},
        {"right zero", [](const Text& t) { return text_right(t, 0); }, ""},
        {"right beyond the length", [](const Text& t) { return text_right(t, 9); }, "abc"},
        {"mid start zero is not clamped", [](const Text& t) { return text_mid(t, 0, 2); }, ""},
        {"mid count cut to the rest", [](const Text& t) { return text_mid(t, 2, 10); }, "bc"},
        {"mid start beyond the end", [](const Text& t) { return text_mid(t, 4, 1); }, ""},
        {"mid count zero", [](const Text& t) { return text_mid(t, 1, 0); }, ""},
        {"mid one byte", [](const Text& t) { return text_mid(t, 3, 1); }, "c"},
        {"mid huge count", [](const Text& t) { return text_mid(t, 1, INT32_MAX); }, "abc"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cut(abc), c.expected);
    }
}

struct FindCase {
    const char* name;
    Text t;
    Text needle;
    int32_t start;
    bool ignore_case;
    int32_t expected;
};

TEST(FindText, PositionsAndEdges)
{
    const Text cookie("Set-Cookie: a=b");
    // find_text returns a 1-based position or -1, and a start below 1 counts as 1. An empty needle
    // gives 1 whatever the start, but -1 in empty text or past the end. Matches begin only at
    // character starts: in C1 5C 5C the first 5C is the second byte of a pair, so a backslash is
    // found at 3.
    const std::vector<FindCase> cases = {
        {"first occurrence", "abcabc", "c", 1, false, 3},
        {"from a later start", "abcabc", "c", 4, false, 6},
        {"start zero searches from byte 1", "abcabc", "c", 0, false, 3},
        {"negative start searches from byte 1", "abcabc", "c", -5, false, 3},
        {"start beyond the end", "abcabc", "c", 7, false, -1},
        {"start on the match", "abcabc", "abc", 4, false, 4},
        {"empty needle gives 1, not start", "abc", "", 2, false, 1},
        {"empty needle in the empty text", "", "", 1, false, -1},
        {"empty needle beyond the end", "abc", "", 4, false, -1},
        {"needle longer than the text", "ab", "abc", 1, false, -1},
        {"needle at the very end", "xxab", "ab", 1, false, 3},
        {"not found", "abc", "d", 1, false, -1},
        {"backslash as a second byte is skipped", bytes("\xC1\x5C\x5C"), "\\", 1, false, 3},
        {"second byte matches only as a character start", bytes("\xC1\x41"), "A", 1, false, -1},
        {"start on a second byte makes it a character", bytes("\xC1\x41"), "A", 2, false, 2},
        {"character after a run of characters", bytes("\xB0\xA1\xB0\xA1\x41"), "A", 1, false, 5},
        {"second byte after an odd run", bytes("\xB0\xB0\xA1\x41"), bytes("\xA1\x41"), 1, false, 3},
        {"second byte after an even run", bytes("\xB0\xB0\xB0\xA1\x41"), bytes("\xA1\x41"), 1, false, -1},
        {"two-byte needle", bytes("a\xC4\xE3\xBA\xC3"), bytes("\xBA\xC3"), 1, false, 4},
        {"two-byte needle straddling characters", bytes("\xC4\xE3\xBA\xC3"), bytes("\xE3\xBA"), 1, false, -1},
        {"rejected hit then a real one", bytes("\xC1\x5C\x5C\xC1\x5C"), bytes("\x5C"), 1, false, 3},
        {"lead byte at the end ends the search", bytes("ab\xC1"), bytes("\xC1"), 1, false, 3},
        {"ignore case finds a header", cookie, "set-cookie: ", 1, true, 1},
        {"exact case misses it", cookie, "set-cookie: ", 1, false, -1},
        {"ignore case with an upper-case needle", "content-length: 5", "CONTENT-LENGTH", 1, true, 1},
        {"ignore case folds second bytes too", bytes("\xC1\x61"), bytes("\xC1\x41"), 1, true, 1},
        {"ignore case keeps other bytes exact", bytes("\xC1\x61"), bytes("\xE1\x41"), 1, true, -1},
        {"ignore case skips second bytes", bytes("\xC1\x61x\x61"), "A", 1, true, 4},
        {"ignore case from a later start", "aXbxcx", "X", 3, true, 4},
        {"ignore case needle at the very end", "abC", "c", 1, true, 3},
    };
    // Pairs are formed from the start. In B0 B0 A1 41 the pairs are bytes 1-2 and 3-4, so A1 41 is
    // found at 3. In B0 B0 B0 A1 41 the pairs are the same positions, which makes A1 a second
    // byte, so the needle is not found. With ignore_case only ASCII letters fold, but a match must
    // still begin on a character: in C1 61 x 61, "A" is found at 4.
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_text(c.t, c.needle, c.start, c.ignore_case), c.expected);
    }
}

TEST(FindText, LongTextsKeepTrackOfCharacters)
{
    // A hit far from the start, after many rejected hits on second bytes.
    std::string haystack;
    for (int i = 0; i < 1000; ++i) {
        haystack += "\xC1\x5C";
    }
    haystack += "x\\";
    // 1000 pairs fill bytes 1 to 2000, x is byte 2001 and the backslash is byte 2002; every 5C
    // before it is a second byte.
    EXPECT_EQ(find_text(Text(haystack), "\\"), 2002);
    EXPECT_EQ(find_text(Text(haystack), "\\", 1, true), 2002);
    // Started on a second byte, every step shifts by one.
    EXPECT_EQ(find_text(Text(haystack), "\\", 2), 2);
}

struct SplitCase {
    const char* name;
    Text t;
    Text delimiter;
    std::vector<Text> expected;
};

TEST(SplitText, PiecesBetweenDelimiters)
{
    // Pieces end at each delimiter, and what follows the last delimiter is a piece only if it is
    // not empty. So ",," gives two empty pieces, "," gives one, and "a,b," gives no empty last
    // piece. Empty text gives no pieces, and an empty delimiter gives the whole text.
    const std::vector<SplitCase> cases = {
        {"empty text has no pieces", "", ",", {}},
        {"text without the delimiter", "abc", ",", {"abc"}},
        {"empty middle piece", "a,,b", ",", {"a", "", "b"}},
        {"empty first piece", ",a", ",", {"", "a"}},
        {"no empty last piece", "a,b,", ",", {"a", "b"}},
        {"two commas alone", ",,", ",", {"", ""}},
        {"a lone comma", ",", ",", {""}},
        {"empty delimiter gives the whole text", "a,b", "", {"a,b"}},
        {"longer delimiter", "a<>b<>c", "<>", {"a", "b", "c"}},
        {"backslash as a second byte is no delimiter", bytes("C:\\\xC1\x5C\\x"), "\\",
         {"C:", bytes("\xC1\x5C"), "x"}},
        {"lead byte at the end", bytes("a,\xC1"), ",", {"a", bytes("\xC1")}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextArray pieces = split_text(c.t, c.delimiter);
        EXPECT_EQ(std::vector<Text>(pieces.begin(), pieces.end()), c.expected);
    }
}

struct TransformCase {
    const char* name;
    Text t;
    Text expected;
};

void expect_transform(Text (*transform)(const Text&), const std::vector<TransformCase>& cases)
{
    // Runs transform on each case and names the case in any failure.
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transform(c.t), c.expected);
    }
}

TEST(TrimBoth, SpacesAtBothEnds)
{
    // trim_both removes ASCII spaces and the full-width space A1 A1 from both ends, but not tabs
    // or line ends. In x B0 A1 A1 A2 the pairs are B0 A1 and A1 A2, so no full-width space ends
    // the text and nothing is removed. A lead byte left alone at the end is dropped.
    expect_transform(trim_both, {
        {"ascii spaces", "  a b  ", "a b"},
        {"a leading tab stays", "\ta ", "\ta"},
        {"full-width spaces", bytes("\xA1\xA1x\xA1\xA1"), "x"},
        {"mixed spaces", bytes(" \xA1\xA1 x \xA1\xA1 "), "x"},
        {"only spaces", "   ", ""},
        {"empty", "", ""},
        {"a full-width space is one character", bytes("x\xB0\xA1\xA1\xA2"), bytes("x\xB0\xA1\xA1\xA2")},
        {"a space as second byte is no space", bytes("x\xB0\x20"), bytes("x\xB0\x20")},
        {"a dangling lead byte is dropped", bytes("x\xC1"), "x"},
        {"a lone dangling lead byte", bytes("  \xC1"), ""},
        {"line ends stay", "a\r\n", "a\r\n"},
    });
}

TEST(RemoveAllSpaces, EverySpace)
{
    // Spaces go wherever they are, but a 20 that is the second byte of a pair stays; a dangling
    // lead byte is dropped here too.
    expect_transform(remove_all_spaces, {
        {"inner and outer spaces", " a b ", "ab"},
        {"hello world", "Hello World", "HelloWorld"},
        {"full-width spaces", bytes("a\xA1\xA1" "b"), "ab"},
        {"a space as second byte stays", bytes("\xB0\x20 x"), bytes("\xB0\x20x")},
        {"a dangling lead byte is dropped", bytes("a \xC1"), "a"},
    });
}

TEST(LetterCase, OnlySingleByteLetters)
{
    // Only ASCII letters that stand as characters change. A second byte in the letter range keeps
    // its case, and a dangling lead byte is kept, unlike in trim_both.
    expect_transform(to_upper, {
        {"letters and digits", "aB1z", "AB1Z"},
        {"second byte in the letter range", bytes("\xB0\x61"), bytes("\xB0\x61")},
        {"after a character", bytes("\xB0\x61" "a"), bytes("\xB0\x61" "A")},
        {"dangling lead byte kept", bytes("a\xC1"), bytes("A\xC1")},
    });
    expect_transform(to_lower, {
        {"letters and digits", "AbZ9", "abz9"},
        {"second byte in the letter range", bytes("\xB0\x41"), bytes("\xB0\x41")},
    });
}

TEST(ReplaceTextAt, DeletesAndInserts)
{
    struct Case {
        const char* name;
        Text t;
        int32_t start;
        int32_t n;
        Text replacement;
        Text expected;
    };
    // Start and count are 1-based and clamped. A start below 1, even INT32_MIN, counts as 1, and a
    // start past the end appends. A count of zero or below deletes nothing and only inserts.
    const std::vector<Case> cases = {
        {"cookie prefix removed", "Set-Cookie: a=b", 1, 12, "", "a=b"},
        {"count cut to the rest", "abc", 2, 100, "", "a"},
        {"zero count deletes nothing", "abc", 2, 0, "", "abc"},
        {"negative count deletes nothing", "abc", 2, -3, "X", "aXbc"},
        {"start below 1 counts as 1", "abc", -4, 1, "X", "Xbc"},
        {"start beyond the end appends", "abc", 10, 2, "X", "abcX"},
        {"replacement inserted", "abc", 2, 1, "XY", "aXYc"},
        {"lowest start", "abc", INT32_MIN, 1, "", "bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replace_text_at(c.t, c.start, c.n, c.replacement), c.expected);
    }
}

TEST(NumberTexts, Conversions)
{
    struct Case {
        const char* name;
        Text actual;
        Text expected;
    };
    // char_from_code takes the low byte: 321 is 0x141, giving 0x41, "A". The low byte of 256 is 0,
    // which gives empty just as 0 does. to_hex_text writes upper-case digits with no leading zero,
    // so 92 gives 5C.
    const std::vector<Case> cases = {
        {"char_from_code 0 is empty", char_from_code(0), ""},
        {"char_from_code 256 is empty", char_from_code(256), ""},
        {"char_from_code takes the low byte", char_from_code(321), "A"},
        {"char_from_code of a high byte", char_from_code(0xC1), bytes("\xC1")},
        {"to_hex_text 0", to_hex_text(0), "0"},
        {"to_hex_text one digit", to_hex_text(10), "A"},
        {"to_hex_text 92", to_hex_text(92), "5C"},
        {"to_hex_text 255", to_hex_text(255), "FF"},
        {"number_to_text negative", number_to_text(-12), "-12"},
        {"number_to_text zero", number_to_text(0), "0"},
        {"number_to_text lowest", number_to_text(INT32_MIN), "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    // 0xFF converts to 255, not to a negative value.
    EXPECT_EQ(to_int(0xFF), 255);
}

TEST(TextToNumber, LeadingDecimalNumber)
{
    struct Case {
        const char* name;
        Text t;
        double expected;
    };
    // text_to_number reads only a leading decimal number after white space, full-width space
    // included, and full-width digits and signs count. An exponent is taken only with digits after
    // it, so "7e+x" gives 7. Neither words nor hexadecimal are read. Overflow gives infinity and
    // underflow gives 0, with or without an exponent.
    const std::vector<Case> cases = {
        {"full-width digits", "８０", 80},
        {"digits before letters", "12abc", 12},
        {"no number", "abc", 0},
        {"empty", "", 0},
        {"white space and sign", " \t-3.5x", -3.5},
        {"full-width space and sign", "\xA1\xA1＋７", 7},
        {"plus sign", "+4", 4},
        {"fraction only", ".25", 0.25},
        {"trailing point", "5.", 5},
        {"exponent", "1.5e3", 1500},
        {"exponent with sign", "25E-1", 2.5},
        {"exponent without digits is not read", "7e", 7},
        {"exponent sign without digits", "7e+x", 7},
        {"sign alone", "-", 0},
        {"point alone", ".", 0},
        {"no infinity words", "inf", 0},
        {"no hexadecimal", "0x1A", 0},
        {"port after a colon", "8080/path", 8080},
        {"overflow is infinite", "1e999", std::numeric_limits<double>::infinity()},
        {"negative overflow", "-1e999", -std::numeric_limits<double>::infinity()},
        {"underflow is zero", "1e-999", 0},
        {"underflow without exponent", Text("0." + std::string(400, '0') + "1"), 0},
        {"overflow without exponent", Text("1" + std::string(400, '0')), std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_to_number(c.t), c.expected);
    }
}

TEST(TextJoin, ConcatAndBlank)
{
    // Absent and empty pieces add nothing, and blank_text of zero or a negative count is empty.
    EXPECT_EQ(concat_text("a", Text(), "bc", ""), Text("abc"));
    EXPECT_EQ(concat_text(Text("x")), Text("x"));
    EXPECT_EQ(blank_text(0), Text());
    EXPECT_EQ(blank_text(-2), Text());
    EXPECT_EQ(blank_text(3), Text("   "));
}

TEST(CompareText, UnsignedByteOrder)
{
    struct Case {
        const char* name;
        Text a;
        Text b;
        int32_t expected;
    };
    // compare_text gives -1, 0 or 1 and reads bytes as unsigned, so C1 sorts after z; a proper
    // prefix sorts first.
    const std::vector<Case> cases = {
        {"empty and absent", "", Text(), 0},
        {"proper prefix first", "a", "ab", -1},
        {"longer after its prefix", "ab", "a", 1},
        {"equal", "abc", "abc", 0},
        {"high bytes after ascii", bytes("\xC1"), "z", 1},
        {"high bytes in order", bytes("\xB0"), bytes("\xC1"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compare_text(c.a, c.b), c.expected);
    }
}

TEST(TextArrayOps, AppendCopies)
{
    // Arrays index from 1. array_append stores a copy, so changing second afterwards leaves
    // element 2 as x.
    TextArray array;
    EXPECT_EQ(array_size(array), 0);
    array_append(array, Text());
    EXPECT_EQ(array_size(array), 1);
    EXPECT_EQ(array.at(1), Text());
    Text second("x");
    array_append(array, second);
    second = Text("changed");
    EXPECT_EQ(array.at(2), Text("x"));
    EXPECT_EQ(array.at(1), Text());
}

}  // namespace
}  // namespace kevra
