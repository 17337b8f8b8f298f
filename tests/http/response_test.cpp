/*
 * Tests how a Response reads its header block: header_lines cuts the block into lines, header and
 * number look up a named line, response_status reads the status line, and cookies gathers the
 * Set-Cookie lines. answer_with puts the given lines between a 200 status line and the closing
 * blank line, so each case writes only the headers it needs.
 */
#include "http/response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http/header_lines.h"

namespace kevra::http {
namespace {

// text drops the line end and whole keeps it, so joining every whole must rebuild the block byte
// for byte. Only a line feed ends a line: a lone carriage return stays inside the text, and a last
// piece with no line end still counts.
TEST(HeaderLines, CutsABlockAtEveryLineFeedAndGivesItBackWhole)
{
    struct LinesCase {
        const char* name;
        std::string block;
        std::vector<std::string> texts;
    };
    const LinesCase cases[] = {
        {"carriage return and line feed", "A: 1\r\nB: 2\r\n\r\n", {"A: 1", "B: 2", ""}},
        {"a bare line feed", "A: 1\nB: 2\n", {"A: 1", "B: 2"}},
        {"a lead byte before the line feed", "A: \xB0\nB: 2\r\n", {"A: \xB0", "B: 2"}},
        {"a carriage return inside a line", "A: 1\rB: 2\r\n", {"A: 1\rB: 2"}},
        {"no line end at the end", "A: 1\r\nB", {"A: 1", "B"}},
        {"nothing", "", {}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        std::string joined;
        for (const HeaderLine& line : header_lines(c.block)) {
            texts.emplace_back(line.text);
            joined += line.whole;
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(joined, c.block);
    }
}

Response answer_with(const std::string& lines)
{
    Response response;
    response.header_block = Text("HTTP/1.1 200 OK\r\n" + lines + "\r\n");
    return response;
}

// A name matches only whole, at the start of a line, in any letter case, and only the first such
// line counts; spaces and tabs around the value are trimmed. number reads the leading digits:
// "12abc" gives 12, no digit or no line gives -1, and overflow stops at INT64_MAX.
TEST(ResponseHeaders, LooksUpTheFirstLineOfANameInAnyLetterCase)
{
    struct HeaderCase {
        const char* name;
        std::string lines;
        std::string looked_for;
        std::string value;
        int64_t number;
    };
    const HeaderCase cases[] = {
        {"a number", "Content-Length: 1234\r\n", "Content-Length", "1234", 1234},
        {"other letter case, blanks around", "content-LENGTH:  \t12 \r\n", "Content-Length", "12", 12},
        {"the first of two", "Content-Length: 5\r\nContent-Length: 7\r\n", "content-length", "5", 5},
        {"digits then more", "Content-Length: 12abc\r\n", "Content-Length", "12abc", 12},
        {"no digit first", "Content-Length: x12\r\n", "Content-Length", "x12", -1},
        {"empty value", "Content-Length:\r\n", "Content-Length", "", -1},
        {"a longer name is another name", "Content-Lengths: 5\r\n", "Content-Length", "", -1},
        {"a name further in the line", "X-Content-Length: 5\r\n", "Content-Length", "", -1},
        {"none", "X-Other: 5\r\n", "Content-Length", "", -1},
        {"beyond 64 bits", "Content-Length: 99999999999999999999\r\n", "Content-Length", "99999999999999999999",
         INT64_MAX},
        {"a bare line feed ends a line", "X-A: 1\nLocation: /next\n", "location", "/next", -1},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Response response = answer_with(c.lines);
        EXPECT_EQ(response.header(c.looked_for), Text(c.value));
        EXPECT_EQ(response.number(c.looked_for), c.number);
    }
}

// The status is read only as three digits after an HTTP/ version. Two digits, a non-digit, another
// protocol name or an empty block all give 0.
TEST(ResponseHeaders, ReadsTheStatusOfTheStatusLine)
{
    struct StatusCase {
        const char* block;
        int32_t status;
    };
    const StatusCase cases[] = {
        {"HTTP/1.1 200 OK\r\n\r\n", 200}, {"HTTP/1.0 302\r\n\r\n", 302}, {"HTTP/1.1 20\r\n\r\n", 0},
        {"HTTP/1.1 2x0 OK\r\n\r\n", 0},   {"ICY 200 OK\r\n\r\n", 0},     {"", 0},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(response_status(c.block), c.status);
    }
}

TEST(ResponseHeaders, GivesTheCookiesItSets)
{
    const Response response = answer_with("Set-Cookie: a=1; path=/\r\nX: y\r\nset-cookie: b=2\r\n");
    const std::vector<ResponseCookie> cookies = response.cookies();
    ASSERT_EQ(cookies.size(), 2U);
    EXPECT_EQ(cookies[0].name, "a");
    EXPECT_EQ(cookies[0].data, "1; path=/");
    EXPECT_EQ(cookies[1].name, "b");
    EXPECT_EQ(cookies[1].data, "2");
}

}  // namespace
}  // namespace kevra::http
