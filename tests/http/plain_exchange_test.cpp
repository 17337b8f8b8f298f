// The exchange's rules over the in-memory transport: which outcome each way of ending
// gives, what http_request makes of it, the redirects and the cookie pass. The socket
// tests (http_request_test, redirect_test) prove the same path over the platform.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "http/plain_exchange.h"
#include "http/http_request.h"
#include "memory_transport.h"

namespace kevra {
namespace {

using http::Outcome;
using testing::block;
using testing::Ending;
using testing::MemoryAnswer;
using testing::MemoryWeb;

// The address run requests by default; it is already in the origin-plus-path form MemoryWeb keys
// on.
constexpr char kPage[] = "http://site.test/page";

// Both views of one exchange: the raw Response and what http_request_result turns it into.
struct Result {
    http::Response response;
    Text headers;
    // What http_request makes of the response.
    ByteSet bytes;
    // Starts as "left alone" so a test can tell whether http_request_result wrote it.
    Text response_headers;
};

// The caller's header text travels in result.headers, so the exchange may complete it in place and
// tests read back what it wrote.
Result run(MemoryWeb& web, const Text& url = kPage, const Text& method = "", const Text& body = "",
           const Text& headers = "")
{
    Result result{{}, headers, {}, "left alone"};
    // The maker is bound to web, so every hop opens a fresh transport over the same answers,
    // records and cookie store.
    result.response = http::exchange(url, method, "", result.headers, body, web.maker());
    result.bytes = http_request_result(result.response, result.response_headers);
    return result;
}

// block_size must be at least 28; long_line(1024) holds 996 x's, making block(200,
// long_line(1024)) exactly 1024 bytes.
std::string long_line(std::size_t block_size)
{
    // The status line "HTTP/1.1 200 Status\r\n" and the closing "\r\n" take 23 bytes;
    // "X: " and the line end 5 more.
    return "X: " + std::string(block_size - 28, 'x') + "\r\n";
}

TEST(ExchangeOutcome, EachWayOfEndingGivesItsOutcomeAndHttpRequestItsValue)
{
    // 1024 blanks, the response header text the cases expect when no answer came.
    const Text spaces = blank_text(1024);
    struct OutcomeCase {
        const char* name;
        MemoryAnswer answer;
        Outcome outcome;
        bool timed_out;
        std::string bytes;
        // Empty: the header block itself.
        Text response_headers;
    };
    // Announces 5 bytes, so a body of "ly" under it falls 3 short.
    const std::string ok = block(200, "Content-Length: 5\r\n");
    // A time limit within the body drops "ly" as NoAnswer while a lost connection keeps it as
    // CutShort; the 1023 and 1024 byte blocks bracket the header buffer, where at 1024 the body
    // still arrives but the caller gets blanks instead of the block.
    const OutcomeCase cases[] = {
        {"a whole answer", {ok, "lyric", Ending::Whole, 5}, Outcome::Answered, false, "lyric", ""},
        {"an error status is an answer", {block(404), "none"}, Outcome::Answered, false, "none", ""},
        {"a body holding a zero byte", {block(200), std::string("a\0b", 3)}, Outcome::Answered, false,
         std::string("a\0b", 3), ""},
        {"no response", {}, Outcome::NoAnswer, false, "", spaces},
        {"a time limit before the response", {"", "", Ending::TimeLimit}, Outcome::NoAnswer, true, "", spaces},
        {"a time limit within the body", {ok, "ly", Ending::TimeLimit, 5}, Outcome::NoAnswer, true, "", spaces},
        {"a connection lost within the body", {ok, "ly", Ending::Reset, 5}, Outcome::CutShort, false, "ly", ""},
        {"fewer bytes than announced", {ok, "ly", Ending::Whole, 5}, Outcome::CutShort, false, "ly", ""},
        {"a block of 1023 bytes", {block(200, long_line(1023)), "x"}, Outcome::Answered, false, "x", ""},
        {"a block of 1024 bytes", {block(200, long_line(1024)), "x"}, Outcome::Answered, false, "x", spaces},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWeb web;
        web.answer(kPage, c.answer);

        const Result result = run(web);

        EXPECT_EQ(result.response.outcome, c.outcome);
        EXPECT_EQ(result.response.timed_out, c.timed_out);
        EXPECT_EQ(result.bytes.view(), c.bytes);
        EXPECT_EQ(result.response_headers, c.response_headers.empty() ? Text(c.answer.header_block)
                                                                         : c.response_headers);
        // Every case sends exactly once, even those that end without an answer.
        EXPECT_EQ(web.sent.size(), 1U);
    }
}

TEST(ExchangeOutcome, NothingSentGivesTheFailureValueAndLeavesTheAnswerAlone)
{
    struct UnsentCase {
        const char* name;
        Text url;
        Text method;
        bool refuse_root;
        bool refuse_request;
        // Whether the caller's header text was completed before the exchange gave up.
        bool headers_completed;
    };
    // Each case fails before anything goes out, refused by the transport or rejected in the
    // address or method; only the unsupported PUT gets far enough to complete the caller's header
    // text.
    const UnsentCase cases[] = {
        {"the root handle cannot be opened", kPage, "", true, false, false},
        {"the request cannot be opened", kPage, "", false, true, false},
        {"an unsupported method", kPage, "PUT", false, false, true},
        {"a host with a user part", "http://user@site.test/page", "", false, false, false},
        {"a blank in the path", "http://site.test/a b", "", false, false, false},
        {"a line break in the address", "http://site.test/a\r\nX: 1", "", false, false, false},
        {"a port beyond 16 bits", "http://site.test:65536/page", "", false, false, false},
    };
    for (const UnsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWeb web;
        web.answer(kPage, {block(200), "lyric"});
        web.refuse_roots = c.refuse_root;
        if (c.refuse_request) {
            // The refused key is kPage itself, the same text open_request builds for it.
            web.refuse_requests.push_back(kPage);
        }

        const Result result = run(web, c.url, c.method, "", "X-Caller: 1\r\n");

        EXPECT_EQ(result.response.outcome, Outcome::NotSent);
        // NotSent yields 255 blank bytes, unlike the empty bytes NoAnswer gives, and leaves
        // response_headers untouched.
        EXPECT_EQ(result.bytes, blank_bytes(255));
        EXPECT_EQ(result.response_headers, "left alone");
        EXPECT_EQ(result.headers != "X-Caller: 1\r\n", c.headers_completed) << result.headers.view();
        EXPECT_TRUE(web.sent.empty());
    }
}

TEST(ExchangeRedirects, FollowsOnlyWhatMayBeFollowed)
{
    struct RedirectCase {
        const char* name;
        int status;
        std::string location;
        // The address the second request goes to; empty when none goes out.
        std::string next;
        Outcome outcome;
    };
    // Statuses 301, 302, 303, 307 and 308 are followed to a path, a page beside, or another host;
    // https, another scheme, a blank or a host with an underscore end as NoAnswer after one
    // request, and 300 is taken as the answer itself.
    const RedirectCase cases[] = {
        {"an absolute path", 302, "/lyric", "http://site.test/lyric", Outcome::Answered},
        {"beside the page", 301, "lyric?id=1", "http://site.test/lyric?id=1", Outcome::Answered},
        {"another host", 303, "http://other.test/lyric", "http://other.test/lyric", Outcome::Answered},
        {"a temporary redirect", 307, "/lyric", "http://site.test/lyric", Outcome::Answered},
        {"a permanent redirect", 308, "/lyric", "http://site.test/lyric", Outcome::Answered},
        {"https", 302, "https://site.test/lyric", "", Outcome::NoAnswer},
        {"another scheme", 302, "ftp://site.test/lyric", "", Outcome::NoAnswer},
        {"a blank", 302, "/a lyric", "", Outcome::NoAnswer},
        {"a host no request may name", 302, "http://a_b.test/lyric", "", Outcome::NoAnswer},
        {"not a redirect status", 300, "/lyric", "", Outcome::Answered},
    };
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWeb web;
        web.redirect(kPage, c.status, c.location);
        // Answers for each location a followed case can reach; the other cases never request them.
        web.answer("http://site.test/lyric", {block(200), "lyric"});
        web.answer("http://site.test/lyric?id=1", {block(200), "lyric"});
        web.answer("http://other.test/lyric", {block(200), "lyric"});

        const Result result = run(web);

        EXPECT_EQ(result.response.outcome, c.outcome);
        // ASSERT ends the case before sent[1] is read when the count is off.
        ASSERT_EQ(web.sent.size(), c.next.empty() ? 1U : 2U);
        if (!c.next.empty()) {
            const http::WebAddress& to = web.sent[1].address;
            EXPECT_EQ(concat_text(to.origin(), to.path).str(), c.next);
            EXPECT_EQ(result.bytes.view(), "lyric");
            // Each hop sends the header text the first one completed, its Referer too.
            EXPECT_EQ(web.sent[1].headers, web.sent[0].headers);
        } else if (c.outcome == Outcome::NoAnswer) {
            // A refused location gives the same empty bytes and blank headers as a missing answer.
            EXPECT_EQ(result.bytes, ByteSet());
            EXPECT_EQ(result.response_headers, blank_text(1024));
        }
    }
}

TEST(ExchangeRedirects, AHopThatCannotGoOutEndsWithoutAnAnswer)
{
    struct HopCase {
        const char* name;
        bool refuse_second_request;
        MemoryAnswer second;
    };
    // Each second hop fails another way: refused at open_request, an empty answer, or a time limit
    // after two body bytes.
    const HopCase cases[] = {
        {"refused when opened", true, {block(200), "lyric"}},
        {"no response", false, {}},
        {"a time limit", false, {block(200), "ly", Ending::TimeLimit}},
    };
    for (const HopCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWeb web;
        web.redirect(kPage, 302, "/lyric");
        web.answer("http://site.test/lyric", c.second);
        if (c.refuse_second_request) {
            web.refuse_requests.push_back("http://site.test/lyric");
        }

        const Result result = run(web);

        // The redirect itself was answered, yet the outcome comes from the hop that failed.
        EXPECT_EQ(result.response.outcome, Outcome::NoAnswer);
        EXPECT_EQ(result.bytes, ByteSet());
        EXPECT_EQ(result.response_headers, blank_text(1024));
    }
}

TEST(ExchangeRedirects, TakesTenHopsEachOnATransportOfItsOwnAndNoEleventh)
{
    // Ten redirects end at an answer; with eleven the last is not followed. Both send 11 requests,
    // /0 through /10: the first plus ten hops.
    for (const int hops : {10, 11}) {
        SCOPED_TRACE(hops);
        MemoryWeb web;
        for (int hop = 0; hop < hops; ++hop) {
            web.redirect("http://site.test/" + std::to_string(hop), 302, "/" + std::to_string(hop + 1));
        }
        web.answer("http://site.test/" + std::to_string(hops), {block(200), "end"});

        const Result result = run(web, "http://site.test/0");

        EXPECT_EQ(result.response.outcome, hops == 10 ? Outcome::Answered : Outcome::NoAnswer);
        EXPECT_EQ(web.sent.size(), 11U);
        // One transport and one root handle per request, so no hop reuses an earlier hop's.
        EXPECT_EQ(web.transports, 11);
        EXPECT_EQ(web.roots, 11);
    }
}

TEST(ExchangeRedirects, APostBecomesAGetWithoutItsFormOnlyWhereTheCodeSaysSo)
{
    struct MethodCase {
        int status;
        std::string_view verb;
        bool keeps_form;
    };
    // 301, 302 and 303 turn post into GET and drop the body; 307 and 308 keep the caller's
    // lowercase "post" verb and the body "a=1".
    const MethodCase cases[] = {
        {301, "GET", false}, {302, "GET", false}, {303, "GET", false}, {307, "post", true}, {308, "post", true},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.status);
        MemoryWeb web;
        web.redirect(kPage, c.status, "/lyric");
        web.answer("http://site.test/lyric", {block(200), "lyric"});

        // The caller's own lowercase content-length line lets the checks below tell it apart from
        // the capitalised form lines.
        run(web, kPage, "post", "a=1", "X-Caller: 1\r\ncontent-length: 3\r\n");

        ASSERT_EQ(web.sent.size(), 2U);
        const std::string_view headers = web.sent[1].headers.view();
        EXPECT_EQ(web.sent[1].verb, Text(c.verb));
        EXPECT_EQ(web.sent[1].body, c.keeps_form ? Text("a=1") : Text());
        EXPECT_TRUE(headers.starts_with("X-Caller: 1\r\n")) << headers;
        // The Accept-Language line added after the caller's lines survives the change of method.
        EXPECT_NE(headers.find("\r\nAccept-Language: zh-cn\r\n"), std::string_view::npos) << headers;
        for (const std::string_view line : {"content-length: 3\r\n", "Content-Type: application/x-www-form-urlencoded\r\n",
                                            "Content-Length: 3\r\n"}) {
            // After the GET hops all three form lines are gone; after 307 and 308 all three
            // remain.
            EXPECT_EQ(headers.find(line) != std::string_view::npos, c.keeps_form) << line;
        }
    }
}

TEST(ExchangeCookies, EachHopStoresItsCookiesForItsOwnHost)
{
    MemoryWeb web;
    // The first hop sets a cookie for site.test and redirects to other.test, whose block holds a
    // lowercase set-cookie, one with a control byte, and an X-Set-Cookie line.
    web.redirect(kPage, 302, "http://other.test/lyric", "Set-Cookie: first=1; path=/\r\n");
    web.answer("http://other.test/lyric",
               {block(200, "set-cookie: second=2\r\nSet-Cookie: bad=a\x01z\r\nX-Set-Cookie: odd\r\n"), "lyric"});

    const Result result = run(web);

    ASSERT_EQ(web.stored.size(), 3U);
    // The first cookie keeps its attributes in data, the control-byte cookie is not stored, and
    // the X-Set-Cookie line is stored with an empty name and the data ": odd".
    const std::vector<std::string> expected = {"http://site.test|first|1; path=/", "http://other.test|second|2",
                                               "http://other.test||: odd"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const testing::StoredCookie& cookie = web.stored[i];
        EXPECT_EQ(cookie.url.str() + "|" + cookie.name.str() + "|" + cookie.data.str(), expected[i]);
    }
    // The second hop sends what its own host stored before it, nothing of the first.
    EXPECT_EQ(web.sent[1].cookies, "");
    // The header block the caller gets still holds every cookie line.
    EXPECT_NE(result.response_headers.view().find("set-cookie: second=2"), std::string_view::npos);
}

TEST(ExchangeCookies, ABlockTooLongForTheBufferStoresNone)
{
    // The cookie line is counted into the size, so each block is exactly size bytes; only the
    // 1023-byte block gets its cookie stored.
    for (const std::size_t size : {std::size_t{1023}, std::size_t{1024}}) {
        SCOPED_TRACE(size);
        MemoryWeb web;
        const std::string cookie = "Set-Cookie: n=v\r\n";
        web.answer(kPage, {block(200, cookie + long_line(size - cookie.size())), "x"});

        run(web);

        EXPECT_EQ(web.stored.size(), size == 1023 ? 1U : 0U);
    }
}

TEST(ExchangeCookies, ALaterRequestToTheHostSendsThem)
{
    MemoryWeb web;
    web.answer(kPage, {block(200, "Set-Cookie: session=abc\r\n"), "x"});

    run(web);
    run(web);

    ASSERT_EQ(web.sent.size(), 2U);
    EXPECT_EQ(web.sent[0].cookies, "");
    // The first request goes out before Set-Cookie is seen; only the second carries it.
    EXPECT_EQ(web.sent[1].cookies, "session=abc");
}

TEST(ExchangeAbandoned, EndsWithoutAnAnswerWhereverTheWaitsAreAbandoned)
{
    struct AbandonCase {
        const char* name;
        MemoryAnswer answer;
        bool at_cookie;
        std::size_t cookies_stored;
    };
    // Abandoning within the body stores nothing; at the cookie pass the first cookie is stored and
    // the second is not.
    const AbandonCase cases[] = {
        {"within the body", {block(200), "ly", Ending::Abandoned}, false, 0},
        {"within the cookie pass", {block(200, "Set-Cookie: a=1\r\nSet-Cookie: b=2\r\n"), "lyric"}, true, 1},
    };
    for (const AbandonCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWeb web;
        web.answer(kPage, c.answer);
        web.abandon_at_cookie = c.at_cookie;
        const AbandonWatch watch(web.abandon);

        const Result result = run(web);

        EXPECT_EQ(result.response.outcome, Outcome::NoAnswer);
        EXPECT_EQ(result.bytes, ByteSet());
        EXPECT_EQ(result.response_headers, blank_text(1024));
        EXPECT_EQ(web.stored.size(), c.cookies_stored);
    }
}

TEST(ExchangeAbandoned, AThreadWhoseWaitsAreAbandonedSendsNothing)
{
    MemoryWeb web;
    web.answer(kPage, {block(200), "lyric"});
    // Raised before the run, so the exchange stops before opening a request and nothing is
    // recorded.
    web.abandon = true;
    const AbandonWatch watch(web.abandon);

    const Result result = run(web);

    EXPECT_EQ(result.response.outcome, Outcome::NoAnswer);
    EXPECT_EQ(result.response_headers, blank_text(1024));
    EXPECT_TRUE(web.sent.empty());
}

}  // namespace
}  // namespace kevra
