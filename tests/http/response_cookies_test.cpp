/*
 * Runs response_cookies over raw header blocks and writes each cookie as "name|data", so one
 * vector comparison checks count, order and content. The cases pin which bytes end a line and
 * which stop a line from yielding a cookie.
 */
#include "http/response_cookies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kevra {
namespace {

// Only a line feed ends a line, even right after a lead byte. A carriage return inside a line, or
// a control, tab or delete byte, drops that line's cookie, while a 0x1A byte changes nothing.
TEST(ResponseCookies, TakesEveryCookieLineOfTheBlock)
{
    struct CookieCase {
        const char* name;
        std::string block;
        // A line without an equals sign gives an empty name, as in "|plain".
        std::vector<std::string> cookies;  // name "|" data
    };
    const CookieCase cases[] = {
        {"name, value and attributes", "HTTP/1.1 200 OK\r\nSet-Cookie: n=v; path=/\r\n\r\n", {"n|v; path=/"}},
        // The line's first 12 bytes go, whatever they are.
        {"marker in small letters, further in", "HTTP/1.1 200 OK\r\nX-set-cookie: a=1\r\n\r\n", {": a|1"}},
        {"no equals sign", "HTTP/1.1 200 OK\r\nSet-Cookie: plain\r\n\r\n", {"|plain"}},
        {"a lead byte before a bare line feed ends the line",
         "HTTP/1.1 200 OK\r\nSet-Cookie: a=x\xB0\nSet-Cookie: b=2\r\n\r\n", {"a|x\xB0", "b|2"}},
        {"a lead byte before the carriage return", "HTTP/1.1 200 OK\r\nSet-Cookie: a=x\xB0\r\n\r\n", {"a|x\xB0"}},
        {"an end-of-file byte ends nothing",
         "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nX: \x1A\r\nSet-Cookie: b=2\r\n\r\n", {"a|1", "b|2"}},
        {"carriage return inside the data", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\rX: 2\r\nSet-Cookie: b=2\r\n\r\n",
         {"b|2"}},
        {"control byte in the name", "HTTP/1.1 200 OK\r\nSet-Cookie: a\x01=1\r\n\r\n", {}},
        {"tab in the data", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\t2\r\n\r\n", {}},
        {"delete byte in the data", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\x7F\r\n\r\n", {}},
    };
    for (const CookieCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (const ResponseCookie& cookie : response_cookies(Text(c.block))) {
            found.push_back(cookie.name.str() + "|" + cookie.data.str());
        }
        EXPECT_EQ(found, c.cookies);
    }
}

}  // namespace
}  // namespace kevra
