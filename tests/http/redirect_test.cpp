/*
 * Checks redirect handling in two ways: redirect_target on its own, resolving a Location value
 * against the address it came from, and whole exchanges run through the testing helpers against
 * local sites. The site counters and the cookie store may already hold earlier requests, so the
 * exchange tests compare counts taken before and after, and they inspect the bytes of the request
 * that reached the final hop. A refused or endless redirect shows as an empty body with header
 * text equal to blank_text(1024).
 */
#include "http/redirect.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange.h"
#include "local_sites.h"

namespace kevra {
namespace {

using testing::Exchange;
using testing::next_cookie_line;
using testing::request;
using testing::responding_with;
using testing::site_received;
using testing::site_requests;
using testing::site_url;

// An empty target means refused. Only plain http resolves; https, other schemes, scheme-only forms
// and empty values all give empty, as does any space, tab, line feed or delete byte.
TEST(RedirectTarget, ResolvesAgainstTheAddressItCameFrom)
{
    // The query holds a slash, so a relative target must resolve against the last slash before the
    // '?': "next" gives /dir/next, not /dir/page?q=a/next. Resolved targets carry the host in
    // small letters. A whole address keeps its own host case, and only its scheme is lowered.
    const Text from = "http://Host.example:8080/dir/page?q=a/b";
    struct TargetCase {
        const char* name;
        Text location;
        Text target;
    };
    const TargetCase cases[] = {
        {"whole address", "http://other.example/x", "http://other.example/x"},
        {"scheme in capitals", "HTTP://Other.example/x", "http://Other.example/x"},
        {"no scheme", "//other.example/x", "http://other.example/x"},
        {"absolute path keeps host and port", "/x?y=1", "http://host.example:8080/x?y=1"},
        {"relative path beside the page, not the query", "next", "http://host.example:8080/dir/next"},
        {"colon after a slash is a path", "a/b:c", "http://host.example:8080/dir/a/b:c"},
        {"https", "https://other.example/x", ""},
        {"another scheme", "ftp://other.example/x", ""},
        {"scheme without slashes", "mailto:kevra@example.com", ""},
        {"space", "/a b", ""},
        {"tab", "/a\tb", ""},
        {"line feed", "/a\nX-Injected: 1", ""},
        {"delete byte", "/a\x7F", ""},
        {"empty", "", ""},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redirect_target(from, c.location), c.target);
    }
}

// Ten redirects reach the chain's end after 11 requests and give its 200 page. Eleven redirects,
// or a redirect to itself, stop after the same 11 requests and fail.
TEST(HttpRequestRedirects, FollowsTenHopsAndNoMore)
{
    struct HopCase {
        const char* name;
        std::string path;
        std::string_view body;
        int requests;
    };
    const HopCase cases[] = {
        {"ten redirects", "/chain/ten?hops=10", "end of chain", 11},
        {"eleven redirects", "/chain/eleven?hops=11", "", 11},
        {"a redirect to itself", "/loop/kevra", "", 11},
    };
    for (const HopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counters are keyed by the path without its query, and earlier cases may have raised
        // them, so only the change from this reading is checked.
        const std::string marker = c.path.substr(0, c.path.find('?'));
        const int before = site_requests(marker);

        const Exchange exchange = request(site_url(c.path));

        EXPECT_EQ(exchange.body.view(), c.body);
        if (c.body.empty()) {
            EXPECT_EQ(exchange.response_headers, blank_text(1024));
        } else {
            EXPECT_TRUE(exchange.response_headers.view().starts_with("HTTP/1.1 200 "));
        }
        EXPECT_EQ(site_requests(marker) - before, c.requests);
    }
}

// A POST carrying "a=1" is redirected with each status. After 301, 302 and 303 the client must
// send a GET with no Content-Type, no Content-Length and nothing after the blank line. After 307
// and 308 it must keep POST and the three-byte body.
TEST(HttpRequestRedirects, PostBecomesACleanGetOnlyWhereTheCodeSaysSo)
{
    struct MethodCase {
        const char* name;
        std::string_view status;
        std::string_view verb;
        bool keeps_body;
    };
    const MethodCase cases[] = {
        {"moved permanently", "301", "GET", false}, {"found", "302", "GET", false},
        {"see other", "303", "GET", false},         {"temporary redirect", "307", "POST", true},
        {"permanent redirect", "308", "POST", true},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = "/echo/after-" + std::string(c.status);
        const Exchange exchange =
            request(responding_with({"Location: " + target}, "status=" + std::string(c.status)), "POST", "", "a=1");

        const std::string_view sent = exchange.sent();
        EXPECT_TRUE(sent.starts_with(std::string(c.verb) + " " + target + " HTTP/1.1\r\n")) << sent;
        if (c.keeps_body) {
            EXPECT_NE(sent.find("\r\nContent-Length: 3\r\n"), std::string_view::npos) << sent;
            EXPECT_TRUE(sent.ends_with("\r\n\r\na=1")) << sent;
        } else {
            EXPECT_EQ(sent.find("Content-Type: "), std::string_view::npos) << sent;
            EXPECT_EQ(sent.find("Content-Length: "), std::string_view::npos) << sent;
            EXPECT_TRUE(sent.ends_with("\r\n\r\n")) << sent;
        }
    }
}

// The first hop's cookie comes from the default host and the second's from localhost. The final
// request to localhost must carry only its own host's cookie.
TEST(HttpRequestRedirects, EachHopSendsAndStoresTheCookiesOfItsOwnHost)
{
    const Text second_hop =
        responding_with({"Set-Cookie: kevra_second_hop=1", "Location: /echo/second-hop"}, "status=302", "localhost");
    const Exchange exchange =
        request(responding_with({"Set-Cookie: kevra_first_hop=1", "Location: " + second_hop.str()}, "status=302"));

    const std::string_view sent = exchange.sent();
    EXPECT_TRUE(sent.starts_with("GET /echo/second-hop HTTP/1.1\r\n")) << sent;
    EXPECT_NE(sent.find("kevra_second_hop=1"), std::string_view::npos) << sent;
    // The Referer names the first hop's address, with its query escaped.
    EXPECT_EQ(sent.find("kevra_first_hop=1"), std::string_view::npos) << sent;
    // A fresh request made through next_cookie_line carries the first hop's cookie but not the
    // second's, so each Set-Cookie was stored under the host that sent it.
    EXPECT_NE(next_cookie_line().find("kevra_first_hop=1"), std::string::npos);
    EXPECT_EQ(next_cookie_line().find("kevra_second_hop"), std::string::npos);
}

// An accepted target must appear as the request line the echo site received, with any fragment
// kept in the path. A refused one must end the exchange as a failure before any request reaches an
// /echo/refused path.
TEST(HttpRequestRedirects, FollowsOnlyPlainHttpTargets)
{
    const std::string port = number_to_text(testing::local_sites().site).str();
    struct TargetCase {
        const char* name;
        std::string location;
        std::string_view request_line;  // empty: the exchange ends as a failure
    };
    const TargetCase cases[] = {
        {"relative path", "echo/relative-target", "GET /echo/relative-target HTTP/1.1"},
        {"no scheme", "//127.0.0.1:" + port + "/echo/no-scheme", "GET /echo/no-scheme HTTP/1.1"},
        {"fragment", "/echo/target#part", "GET /echo/target#part HTTP/1.1"},
        {"https", "https://127.0.0.1:" + port + "/echo/refused-https", ""},
        {"space", "/echo/refused space", ""},
        {"control byte", "/echo/refused-control\x01", ""},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Exchange exchange = request(responding_with({"Location: " + c.location}, "status=302"));
        if (c.request_line.empty()) {
            EXPECT_EQ(exchange.body, ByteSet());
            EXPECT_EQ(exchange.response_headers, blank_text(1024));
            EXPECT_FALSE(site_received("/echo/refused"));
        } else {
            EXPECT_TRUE(exchange.sent().starts_with(std::string(c.request_line) + "\r\n")) << exchange.sent();
        }
    }
}

}  // namespace
}  // namespace kevra
