/*
 * Checks http_request and http_request_text against the recording site, its proxy and a closed
 * port, mostly through the request helper. The cases cover how the caller's header text is
 * completed and sent, whether the body comes back byte for byte, the raw response block and its
 * 1024-byte blank form when it does not fit, redirects, the cookie store, the proxy switch, broken
 * connections, event handling, and addresses refused before sending. The /echo pages show what the
 * site received. Marker names with site_received or site_requests show whether, and how often, a
 * request arrived.
 */
#include "http/http_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "exchange.h"
#include "local_sites.h"

namespace kevra {
namespace {

using testing::EventCounter;
using testing::Exchange;
using testing::failure_value;
using testing::local_sites;
using testing::next_cookie_line;
using testing::query_escape;
using testing::request;
using testing::responding_with;
using testing::site_received;
using testing::site_requests;
using testing::site_url;

// These lines are compared byte for byte with what is appended to the caller's headers or what the
// site receives.
constexpr std::string_view kAcceptLine =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
constexpr std::string_view kLanguageLine = "Accept-Language: zh-cn\r\n";
constexpr std::string_view kFormTypeLine = "Content-Type: application/x-www-form-urlencoded\r\n";
constexpr std::string_view kUserAgentLine = "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n";

// True when every line of text appears in sent, in the same order.
bool sends_lines_in_order(std::string_view sent, std::string_view text)
{
    // at moves past each match, so the lines must appear in the order given. Each line keeps its
    // closing line break, and a last line without one is matched as it stands. For example, text
    // "A\r\nB" finds "A\r\n" and then "B" after it. Empty text gives true.
    std::size_t at = 0;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 2);
        at = sent.find(line, at);
        if (at == std::string_view::npos) {
            return false;
        }
        at += line.size();
        text.remove_prefix(line.size());
    }
    return true;
}

struct HeaderCase {
    const char* name;
    Text method;
    Text headers;
    Text body;
    // The lines appended to the caller's headers; "{referer}" stands for the Referer
    // line of the requested address.
    std::vector<std::string_view> appended;
    std::string_view verb;
    std::string_view sent_body;
};

TEST(HttpRequest, CompletesTheHeaderTextAndSendsItAsItStands)
{
    const std::string_view referer = "{referer}";
    // An Accept or Referer line is not appended when the caller's text already has one, in any
    // letter case. Accept-Language is always appended. A POST with a body also gets the form
    // Content-Type line, unless the caller gave a Content-Type, and gets Content-Length 9, the 9
    // bytes of "a=1&b=xyz", even when the caller already gave one. A GET sends no body, and a POST
    // without one gets no form lines.
    const HeaderCase cases[] = {
        {"get with no headers", "", "", "not=sent", {kAcceptLine, referer, kLanguageLine}, "GET", ""},
        {"get in small letters", "get", "", "", {kAcceptLine, referer, kLanguageLine}, "get", ""},
        {"caller's accept line", "GET", "accept: text/html\r\n", "", {referer, kLanguageLine}, "GET", ""},
        {"caller's referer", "", "Referer: http://elsewhere.example/\r\n", "", {kAcceptLine, kLanguageLine}, "GET",
         ""},
        {"caller's text without a line end", "", "X-Kevra: 1", "", {kAcceptLine, referer, kLanguageLine}, "GET", ""},
        {"post with a body", "POST", "", "a=1&b=xyz",
         {kAcceptLine, referer, kLanguageLine, kFormTypeLine, "Content-Length: 9\r\n"}, "POST", "a=1&b=xyz"},
        {"post in small letters", "post", "", "a=1&b=xyz",
         {kAcceptLine, referer, kLanguageLine, kFormTypeLine, "Content-Length: 9\r\n"}, "post", "a=1&b=xyz"},
        {"caller's content length", "POST", "Content-Length: 9\r\n", "a=1&b=xyz",
         {kAcceptLine, referer, kLanguageLine, kFormTypeLine, "Content-Length: 9\r\n"}, "POST", "a=1&b=xyz"},
        {"caller's content type", "POST", "Content-Type: text/plain\r\n", "a=1&b=xyz",
         {kAcceptLine, referer, kLanguageLine, "Content-Length: 9\r\n"}, "POST", "a=1&b=xyz"},
        {"post without a body", "POST", "", "", {kAcceptLine, referer, kLanguageLine}, "POST", ""},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Capitals in the path show that the Referer is the address as given.
        const Text url = site_url("/echo/Headers?Q=1");
        std::string appended;
        for (const std::string_view line : c.appended) {
            // The placeholder becomes a Referer line carrying the full requested address.
            appended += line == referer ? concat_text("Referer: ", url, "\r\n").str() : std::string(line);
        }

        const Exchange exchange = request(url, c.method, c.headers, c.body);

        // The completed text is the caller's text with the appended lines right after it and
        // nothing in between, even when the caller's text has no closing line break.
        EXPECT_EQ(exchange.headers.view(), c.headers.str() + appended);
        const std::string_view sent = exchange.sent();
        EXPECT_TRUE(sent.starts_with(std::string(c.verb) + " /echo/Headers?Q=1 HTTP/1.1\r\n")) << sent;
        // Where the caller's lines go among the appended ones is the platform's choice:
        // WinINet sends two equal Content-Length lines as one, after the others.
        EXPECT_TRUE(sends_lines_in_order(sent, c.headers.view())) << sent;
        EXPECT_TRUE(sends_lines_in_order(sent, appended)) << sent;
        EXPECT_NE(sent.find(kUserAgentLine), std::string_view::npos) << sent;
        // The header block ends in a blank line followed by exactly the body sent, so the GET
        // case's "not=sent" must not appear.
        EXPECT_TRUE(sent.ends_with(std::string("\r\n\r\n") + std::string(c.sent_body))) << sent;
    }
}

TEST(HttpRequest, PathGoesOutWhole)
{
    // The part after # is not cut off: it goes out as part of the path.
    const Exchange exchange = request(site_url("/echo/whole#part"));
    EXPECT_TRUE(exchange.sent().starts_with("GET /echo/whole#part HTTP/1.1\r\n")) << exchange.sent();
}

TEST(HttpRequest, UnsupportedMethodSendsNothing)
{
    const Exchange exchange = request(site_url("/echo/unsupported-put"), "PUT", "X-Kevra: 1\r\n", "a=1");

    // A PUT is refused with the 255-zero-byte value, yet the header text is still completed as for
    // a GET.
    EXPECT_EQ(exchange.body, failure_value());
    EXPECT_EQ(exchange.headers.view(),
              std::string("X-Kevra: 1\r\n") + std::string(kAcceptLine) + "Referer: " +
                  site_url("/echo/unsupported-put").str() + "\r\n" + std::string(kLanguageLine));
    Text headers;
    Text response_headers;
    // The text form gives an empty Text for the same refusal, and the site's marker shows that
    // nothing arrived.
    EXPECT_EQ(http_request_text(site_url("/echo/unsupported-put"), "PUT", "", headers, "", response_headers), Text());
    EXPECT_FALSE(site_received("unsupported-put"));
}

TEST(HttpRequest, ReturnsTheBodyAsDelivered)
{
    struct BodyCase {
        const char* name;
        Text url;
        std::string body;
    };
    // %00 decodes to a zero byte, so the expected body is the 5 bytes "ab", zero, "cd". The last
    // case's 5000 bytes take more than one read.
    const BodyCase cases[] = {
        {"zero byte", site_url("/respond?body=ab%00cd"), std::string("ab\0cd", 5)},
        {"chunked", site_url("/respond?chunked=1&body=" + query_escape("one, two, three, four, five")),
         "one, two, three, four, five"},
        {"empty body", site_url("/respond"), ""},
        {"error status", site_url("/respond?status=500&body=oops"), "oops"},
        {"longer than a read", site_url("/cut?length=5000&send=5000"), std::string(5000, 'c')},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Exchange exchange = request(c.url);
        EXPECT_EQ(exchange.body.view(), c.body);
        // The first 9 characters of every block are the status line's protocol and the blank after
        // it.
        EXPECT_EQ(exchange.response_headers.view().substr(0, 9), "HTTP/1.1 ");
    }
}

TEST(HttpRequest, TextEndsAtTheFirstZeroByte)
{
    Text headers;
    Text response_headers;
    // The same 5-byte body as text stops at the zero byte, which leaves "ab".
    EXPECT_EQ(http_request_text(site_url("/respond?body=ab%00cd"), "", "", headers, "", response_headers), "ab");
}

TEST(HttpRequest, GivesTheRawHeaderBlock)
{
    const Exchange exchange = request(responding_with({"X-Kevra: 1"}, "body=hi"));
    EXPECT_EQ(exchange.response_headers,
              "HTTP/1.1 200 Status\r\nX-Kevra: 1\r\nContent-Length: 2\r\nConnection: close\r\n\r\n");
}

TEST(HttpRequest, HeaderBlockThatDoesNotFitLeavesSpaces)
{
    // With its terminating zero the block needs more than 1024 bytes.
    const Exchange exchange =
        request(responding_with({"X-Filler: " + std::string(1000, 'f'), "Set-Cookie: kevra_oversized=1"}, "body=hi"));
    EXPECT_EQ(exchange.body.view(), "hi");
    // The body still arrives whole. Only the header block is replaced, by 1024 blanks.
    EXPECT_EQ(exchange.response_headers, blank_text(1024));
}

TEST(HttpRequest, FollowsRedirects)
{
    // The answer after the redirect is both the echoed request and the header block, so both
    // belong to the moved page.
    const Exchange exchange = request(responding_with({"Location: /echo/moved"}, "status=302"));
    EXPECT_TRUE(exchange.sent().starts_with("GET /echo/moved HTTP/1.1\r\n")) << exchange.sent();
    EXPECT_TRUE(exchange.response_headers.view().starts_with("HTTP/1.1 200 ")) << exchange.response_headers.view();
}

TEST(HttpRequest, CookiesGoBackToTheirHostOnly)
{
    request(responding_with({"Set-Cookie: kevra_host=1; path=/"}));
    EXPECT_NE(next_cookie_line().find("kevra_host=1"), std::string::npos);
    // The same site under the name localhost counts as another host, so it gets no cookie.
    EXPECT_EQ(next_cookie_line("localhost").find("kevra_host"), std::string::npos);
}

TEST(HttpRequest, StoresEveryCookieLineOfTheBlock)
{
    struct CookieCase {
        const char* name;
        std::string_view line;
        std::string_view sent;
    };
    // The Set-Cookie marker matches in any letter case, and a cookie without an = is stored and
    // sent back as given.
    const CookieCase cases[] = {
        {"with attributes", "Set-Cookie: kevra_attributes=v1; path=/", "kevra_attributes=v1"},
        {"marker in small letters", "set-cookie: kevra_small=v2", "kevra_small=v2"},
        {"without a name", "Set-Cookie: kevra_nameless", "kevra_nameless"},
    };
    for (const CookieCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Exchange exchange = request(responding_with({c.line}));
        EXPECT_NE(exchange.response_headers.view().find(c.line), std::string_view::npos);
        EXPECT_NE(next_cookie_line().find(c.sent), std::string::npos) << next_cookie_line();
    }
}

TEST(HttpRequest, CookieWithALineBreakIsNotSentOn)
{
    request(responding_with({"Set-Cookie: kevra_break=a\rX-Injected: 1"}));
    const Exchange echo = request(site_url("/echo/after-break"));
    // The earlier Set-Cookie value held a bare carriage return, and the request that follows it
    // carries no injected line.
    EXPECT_EQ(echo.sent().find("X-Injected"), std::string_view::npos) << echo.sent();
}

TEST(HttpRequest, CookiePassReadsPastAnEndOfFileByte)
{
    // The byte in X-Odd sits between the two Set-Cookie lines, and both cookies are still stored.
    request(responding_with({"Set-Cookie: kevra_before=1", "X-Odd: a\x1A" "b", "Set-Cookie: kevra_after=1"}));
    EXPECT_NE(next_cookie_line().find("kevra_before=1"), std::string::npos);
    EXPECT_NE(next_cookie_line().find("kevra_after=1"), std::string::npos);
}

TEST(HttpRequest, GoesThroughTheProxyOnlyWhenOneIsGiven)
{
    const Text proxy = concat_text("127.0.0.1:", number_to_text(local_sites().proxy));
    const Exchange proxied = request(site_url("/echo/proxied"), "", "", "", proxy);
    // The Via line shows that the request passed the proxy, and the completed header lines pass
    // through it unchanged.
    EXPECT_NE(proxied.sent().find("\r\nVia: 1.1 "), std::string_view::npos) << proxied.sent();
    EXPECT_NE(proxied.sent().find(kLanguageLine), std::string_view::npos) << proxied.sent();

    // A proxy of only blanks counts as none: the request goes straight to the site, with no Via
    // line.
    const Exchange direct = request(site_url("/echo/direct"), "", "", "", "   ");
    EXPECT_TRUE(direct.sent().starts_with("GET /echo/direct HTTP/1.1\r\n")) << direct.sent();
    EXPECT_EQ(direct.sent().find("\r\nVia: "), std::string_view::npos) << direct.sent();
}

TEST(HttpRequest, RefusedConnectionGivesAnEmptyBody)
{
    const Text url = concat_text("http://127.0.0.1:", number_to_text(local_sites().closed), "/refused");
    const Exchange exchange = request(url);
    // A refused connection gives an empty body, not the 255-zero-byte failure value that a refused
    // address gives.
    EXPECT_EQ(exchange.body, ByteSet());
    EXPECT_EQ(exchange.response_headers, blank_text(1024));
}

TEST(HttpRequest, ServerThatEndsTheConnectionMidBodyGivesEveryByteSoFar)
{
    // 5000 bytes end in the middle of a read, after the platform's own buffering. The
    // reset comes once the bytes had time to arrive: under Wine, a socket that waits
    // for data when bytes and a reset arrive together may report the reset alone,
    // which no client of it can help.
    struct CutCase {
        const char* name;
        const char* path;
    };
    const CutCase cases[] = {
        {"closed", "/cut?length=100000&send=5000"},
        {"reset", "/cut?length=100000&send=5000&reset=300"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The per-path count is read before and after, so requests from earlier runs do not count.
        const int before = site_requests(c.path);
        const Exchange exchange = request(site_url(c.path));
        EXPECT_EQ(exchange.body.length(), 5000);
        // All 5000 bytes delivered before the close or reset are kept, and each of them is 'c'.
        EXPECT_EQ(std::ranges::count(exchange.body.view(), 'c'), exchange.body.length());
        // Sent once: the platform does not try again on a connection that broke.
        EXPECT_EQ(site_requests(c.path) - before, 1);
    }
}

TEST(HttpRequest, SendsARequestOnceWhenItsConnectionEndsWithoutAnAnswer)
{
    // The site keeps the connection of /kept open, so a platform that keeps connections
    // alive sends the next request on it; that request then meets a reset, or a close.
    for (const char* path : {"/end?how=reset", "/end?how=close"}) {
        SCOPED_TRACE(path);
        const int before = site_requests(path);
        // This leaves a connection open that the next request may reuse.
        request(site_url("/kept"));
        const Exchange exchange = request(site_url(path));
        // The ended connection gives the same empty body and blank header block as a refused
        // connection, and the path is received only once.
        EXPECT_EQ(exchange.body, ByteSet());
        EXPECT_EQ(exchange.response_headers, blank_text(1024));
        EXPECT_EQ(site_requests(path) - before, 1);
    }
}

TEST(HttpRequest, HandlesEventsWhileASlowBodyArrives)
{
    const EventCounter events;
    // WinINet fills the whole read buffer before it returns, so each piece fills one.
    const Exchange exchange = request(site_url("/drip?pieces=5&size=2048&delay_ms=100"));
    EXPECT_EQ(exchange.body.view(), std::string(5 * 2048, 'd'));
    // Five slow pieces of one read buffer each lead to more than five event calls during the wait.
    EXPECT_GT(events.calls(), 5);
}

TEST(HttpRequest, UnsafeAddressSendsNothing)
{
    const std::string port = number_to_text(local_sites().site).str();
    struct UnsafeCase {
        const char* name;
        Text url;
        const char* marker;
    };
    // The last case's port is the site's port plus 65536, which would equal the site's port if
    // taken modulo 65536. It is refused rather than wrapped.
    const UnsafeCase cases[] = {
        {"user name before the host", Text("http://kevra@127.0.0.1:" + port + "/echo/unsafe-at"), "unsafe-at"},
        {"space in the path", Text("http://127.0.0.1:" + port + "/echo/unsafe-space x"), "unsafe-space"},
        {"control byte in the path", Text("http://127.0.0.1:" + port + "/echo/unsafe-control\x01"), "unsafe-control"},
        {"delete byte in the path", Text("http://127.0.0.1:" + port + "/echo/unsafe-delete\x7F"), "unsafe-delete"},
        {"line break before the scheme", Text("\r\nX: 1 http://127.0.0.1:" + port + "/echo/unsafe-referer"),
         "unsafe-referer"},
        {"port that wraps round to the site's",
         Text("http://127.0.0.1:" + std::to_string(local_sites().site + 65536) + "/echo/unsafe-port"), "unsafe-port"},
    };
    for (const UnsafeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Exchange exchange = request(c.url, "", "X-Kevra: 1\r\n");
        EXPECT_EQ(exchange.body, failure_value());
        // Unlike the PUT refusal, an unsafe address leaves the caller's header text exactly as
        // given, with nothing appended.
        EXPECT_EQ(exchange.headers, "X-Kevra: 1\r\n");
        EXPECT_FALSE(site_received(c.marker));
    }
}

}  // namespace
}  // namespace kevra
