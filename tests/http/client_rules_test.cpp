// A Client's rules over the in-memory transport: the body limit, the outcomes, the
// redirects between the schemes and the one root handle it keeps. client_test proves
// the same over the platform's transport and real TLS.

#include <gtest/gtest.h>

#include <string>

#include "http/client.h"
#include "memory_transport.h"

namespace kevra::http {
namespace {

using testing::block;
using testing::Ending;
using testing::MemoryAnswer;
using testing::MemoryWeb;

// Every rules case asks for this https address, and the redirect cases that reach it get the body
// "lyric".
constexpr char kLyric[] = "https://service.test/lyric";

// A new MemoryWeb and Client per case keep web.sent to that case's single request. The limit
// counts body bytes kept: "lyric!" is 6 bytes against a limit of 5, so the first 5, "lyric", are
// kept and the outcome is TooLarge.
TEST(ClientRules, EndsAsTheAnswerAndTheLimitSay)
{
    struct ClientCase {
        const char* name;
        MemoryAnswer answer;
        int64_t limit;
        Outcome outcome;
        std::string body;
    };
    // A fourth answer field of 5 announces more than the two bytes "ly" that arrive, so that case
    // is CutShort with "ly" kept. A limit of 0 makes a single byte TooLarge, yet an empty 204 body
    // still counts as Answered.
    const ClientCase cases[] = {
        {"a whole answer", {block(200), "lyric"}, 5, Outcome::Answered, "lyric"},
        {"an error status is an answer", {block(404), "none"}, 5, Outcome::Answered, "none"},
        {"one byte over the limit", {block(200), "lyric!"}, 5, Outcome::TooLarge, "lyric"},
        {"a limit of nothing", {block(200), "x"}, 0, Outcome::TooLarge, ""},
        {"an empty body within a limit of nothing", {block(204), ""}, 0, Outcome::Answered, ""},
        {"fewer bytes than announced", {block(200), "ly", Ending::Whole, 5}, 10, Outcome::CutShort, "ly"},
        {"a connection lost", {block(200), "ly", Ending::Reset}, 10, Outcome::CutShort, "ly"},
        {"a time limit within the body", {block(200), "ly", Ending::TimeLimit}, 10, Outcome::CutShort, "ly"},
        {"no response", {}, 10, Outcome::NoAnswer, ""},
    };
    for (const ClientCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWeb web;
        web.answer(kLyric, c.answer);
        Client client("Kevra/test", web.maker());

        const Response response = client.get(kLyric, "X-Extra: 1\r\n", c.limit);

        EXPECT_EQ(response.outcome, c.outcome);
        EXPECT_EQ(response.body.view(), c.body);
        // One request per case, failures included: no outcome here makes the client send a second
        // time.
        ASSERT_EQ(web.sent.size(), 1U);
        EXPECT_EQ(web.sent[0].verb, "GET");
        EXPECT_EQ(web.sent[0].headers, "X-Extra: 1\r\n");
        EXPECT_EQ(web.sent[0].user_agent, "Kevra/test");
    }
}

// The checks here count requests and read the status; no response body is looked at.
TEST(ClientRules, FollowsRedirectsThatKeepTheRequestSecret)
{
    struct RedirectCase {
        const char* name;
        std::string from;
        std::string location;
        Outcome outcome;
        int32_t status;
        std::size_t requests;
    };
    // The requests count includes the first request. A count of 2 means the redirect was followed
    // once. A count of 1 means the client stopped at the redirect, and the status then stays 302.
    // For the address no request may name, the status is 0 although a 302 came back.
    const RedirectCase cases[] = {
        {"http to https", "http://service.test/go", kLyric, Outcome::Answered, 200, 2},
        {"https to https elsewhere", "https://service.test/go", "https://other.test/lyric", Outcome::Answered, 200,
         2},
        {"https to http", "https://service.test/go", "http://service.test/lyric", Outcome::NoAnswer, 302, 1},
        {"no scheme keeps https", "https://service.test/go", "//service.test/lyric", Outcome::Answered, 200, 2},
        {"a tab", "https://service.test/go", "/ly\tric", Outcome::NoAnswer, 302, 1},
        {"to an address no request may name", "https://service.test/go", "https://a_b.test/", Outcome::NoAnswer,
         0, 1},
    };
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWeb web;
        // Every case registers all three targets, so a client that followed https to http would
        // reach the "clear" answer. Only the stop at the 302 keeps that case at one request.
        web.redirect(c.from, 302, c.location);
        web.answer(kLyric, {block(200), "lyric"});
        web.answer("https://other.test/lyric", {block(200), "lyric"});
        web.answer("http://service.test/lyric", {block(200), "clear"});
        Client client("Kevra/test", web.maker());

        const Response response = client.get(Text(c.from), "", 100);

        EXPECT_EQ(response.outcome, c.outcome);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(web.sent.size(), c.requests);
    }
}

TEST(ClientRules, KeepsOneRootHandleAndOpensItAgainAfterAFailure)
{
    MemoryWeb web;
    web.answer(kLyric, {block(200), "lyric"});
    web.refuse_roots = true;
    Client client("Kevra/test", web.maker());

    // While roots are refused, nothing goes out and the get ends as NotSent rather than NoAnswer.
    EXPECT_EQ(client.get(kLyric, "", 100).outcome, Outcome::NotSent);
    web.refuse_roots = false;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(client.get(kLyric, "", 100).outcome, Outcome::Answered);
    }
    // The roots count includes the refused attempt, so 2 means one handle opened after it that
    // serves all three answers. The three answers share one transport.
    EXPECT_EQ(web.roots, 2);
    EXPECT_EQ(web.transports, 1);
}

// A connection left in the middle of a response serves no other request: the next one
// goes out on a new transport.
TEST(ClientRules, DropsItsTransportWhenItsWaitsAreAbandoned)
{
    MemoryWeb web;
    web.answer(kLyric, {block(200), "ly", Ending::Abandoned});
    Client client("Kevra/test", web.maker());
    {
        // The watch ties this thread's waits to web.abandon only until the block closes, so the
        // Ending::Abandoned answer ends this get as NoAnswer. The get after the block is not
        // abandoned.
        const AbandonWatch watch(web.abandon);
        EXPECT_EQ(client.get(kLyric, "", 100).outcome, Outcome::NoAnswer);
    }
    web.answer(kLyric, {block(200), "lyric"});

    const Response response = client.get(kLyric, "", 100);

    EXPECT_EQ(response.outcome, Outcome::Answered);
    EXPECT_EQ(response.body.view(), "lyric");
    // A second transport shows that the abandoned one was dropped, not reused. A second root shows
    // that the root handle was opened again too.
    EXPECT_EQ(web.transports, 2);
    EXPECT_EQ(web.roots, 2);
}

}  // namespace
}  // namespace kevra::http
