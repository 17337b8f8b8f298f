/*
 * Runs a Client against the local sites over the platform's transport and real TLS. One
 * parameterised table of single gets checks outcome, status and body across schemes, certificates,
 * redirects, body limits and addresses that are refused before sending. Separate tests cover
 * fifty-mebibyte bodies, header lookup, the request as sent, reuse of one connection, answering
 * again after failures, event handling during waits and the silence limit. Each test builds its
 * own Client, so connection reuse is only measured within one test. The silence test changes the
 * process-wide time limits and resets them with an empty set before its check, so a failed
 * expectation cannot leave them short for later tests.
 */
#include "http/client.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "exchange.h"
#include "http/time_limits.h"
#include "local_sites.h"

namespace kevra::http {
namespace {

using testing::EventCounter;
using testing::local_sites;
using testing::query_escape;
using testing::service_url;
using testing::site_url;

// 1 << 20 is 1048576 bytes, above every body the table serves except the cases that set their own
// limit of 1024.
constexpr int64_t kLimit = 1 << 20;
constexpr int64_t kFiftyMiB = int64_t{50} << 20;

Text plain(std::string_view path)
{
    // The plain port of the web service, on the numeric address that service_url uses when no host
    // is given.
    return service_url("http", local_sites().service, path);
}

// The https ports go by name: WinINet under Wine matches only the names of a
// certificate, never its addresses.
Text secure(std::string_view path, int32_t port = local_sites().service_tls)
{
    return service_url("https", port, path, "localhost");
}

// A /go address of the port that sends the client to target.
Text redirect_to(const Text& from_origin_of, const Text& target)
{
    // The target is query-escaped, so its own ? and & stay inside the to value. For example,
    // redirect_to(plain(""), secure("/respond?body=secure")) gives the plain origin, then /go?to=,
    // then the escaped https address.
    return concat_text(from_origin_of, "/go?to=", query_escape(target.view()));
}

struct GetCase {
    const char* name;
    std::function<Text()> url;
    int64_t limit;
    Outcome outcome;
    // 0 where no status line was taken as the answer, for example a failed handshake or a refused
    // address.
    int32_t status;
    // The body an Answered response must have; other outcomes' bodies are not looked at.
    std::string_view body;
};

class ClientGet : public ::testing::TestWithParam<GetCase> {};

TEST_P(ClientGet, EndsAsExpected)
{
    const GetCase& c = GetParam();
    Client client("Kevra/test");
    const Response response = client.get(c.url(), "", c.limit);
    EXPECT_EQ(response.outcome, c.outcome);
    EXPECT_EQ(response.status, c.status);
    if (c.outcome == Outcome::Answered) {
        EXPECT_EQ(response.body.view(), c.body);
    }
    // A request that never got a status leaves no header block, whatever the reason.
    if (c.outcome == Outcome::NotSent || c.status == 0) {
        EXPECT_TRUE(response.header_block.empty());
    }
}

std::string page_of(std::size_t size)
{
    return std::string(size, 'b');
}

// The /bytes pages fill their bodies with 'b', so this is the exact body of /bytes?count=1024.
const std::string kKiB = page_of(1024);

// In SchemeInCapitals, substr(5) drops the five letters "https" so that "HTTPS" replaces them.
// TenRedirects is followed to its end, while an eleventh hop stops at the 302. A body of 1024
// bytes fits a limit of 1024, and 1025 bytes is TooLarge. Blanks, line breaks, a user part and
// port 0 are refused with NotSent before sending.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientGet,
    ::testing::Values(
        GetCase{"PlainHttp", [] { return plain("/respond?body=hello"); }, kLimit, Outcome::Answered, 200, "hello"},
        GetCase{"Https", [] { return secure("/respond?body=hello"); }, kLimit, Outcome::Answered, 200, "hello"},
        GetCase{"SchemeInCapitals", [] { return Text(concat_text("HTTPS", secure("/respond?body=x").view().substr(5)));
                }, kLimit, Outcome::Answered, 200, "x"},
        GetCase{"ErrorStatusIsAnAnswer", [] { return secure("/respond?status=404&body=none"); }, kLimit,
                Outcome::Answered, 404, "none"},
        GetCase{"UnknownCa",
                [] { return secure("/respond?body=x", local_sites().service_unknown_ca); }, kLimit,
                Outcome::NoAnswer, 0, ""},
        GetCase{"WrongHostName",
                [] { return secure("/respond?body=x", local_sites().service_wrong_name); }, kLimit,
                Outcome::NoAnswer, 0, ""},
        GetCase{"ExpiredCertificate",
                [] { return secure("/respond?body=x", local_sites().service_expired); }, kLimit,
                Outcome::NoAnswer, 0, ""},
        GetCase{"HttpsToAPlainPort", [] { return secure("/respond", local_sites().service); }, kLimit,
                Outcome::NoAnswer, 0, ""},
        GetCase{"NothingListens", [] { return service_url("http", local_sites().closed, "/"); }, kLimit,
                Outcome::NoAnswer, 0, ""},
        GetCase{"HttpToHttpsIsFollowed",
                [] { return redirect_to(plain(""), secure("/respond?body=secure")); }, kLimit, Outcome::Answered,
                200, "secure"},
        GetCase{"HttpsToHttpIsRefused", [] { return redirect_to(secure(""), plain("/respond?body=clear")); },
                kLimit, Outcome::NoAnswer, 302, ""},
        GetCase{"HttpsToUntrustedHttpsIsNoAnswer",
                [] {
                    // The first hop is trusted, but its target's certificate is not, so the status
                    // is 0 rather than the first hop's 302.
                    return redirect_to(secure(""), secure("/respond?body=x", local_sites().service_unknown_ca));
                },
                kLimit, Outcome::NoAnswer, 0, ""},
        GetCase{"OtherSchemeIsRefused", [] { return redirect_to(secure(""), "ftp://127.0.0.1/lyric"); }, kLimit,
                Outcome::NoAnswer, 302, ""},
        GetCase{"TenRedirects", [] { return secure("/chain?hops=10"); }, kLimit, Outcome::Answered, 200,
                "end of chain"},
        GetCase{"EleventhRedirect", [] { return secure("/chain?hops=11"); }, kLimit, Outcome::NoAnswer, 302, ""},
        GetCase{"RedirectWithoutLocationIsTheAnswer", [] { return secure("/respond?status=302&body=stay"); },
                kLimit, Outcome::Answered, 302, "stay"},
        GetCase{"BodyAtTheLimit", [] { return secure("/bytes?count=1024"); }, 1024, Outcome::Answered, 200, kKiB},
        GetCase{"BodyOverTheLimit", [] { return secure("/bytes?count=1025"); }, 1024, Outcome::TooLarge, 200, ""},
        GetCase{"CutShortOfItsLength", [] { return secure("/cut?length=10&send=3"); }, kLimit, Outcome::CutShort,
                200, ""},
        GetCase{"NotAWebAddress", [] { return Text("ftp://127.0.0.1/"); }, kLimit, Outcome::NotSent, 0, ""},
        GetCase{"BlankInTheAddress", [] { return secure("/respond?body=a b"); }, kLimit, Outcome::NotSent, 0, ""},
        GetCase{"LineBreakInTheAddress", [] { return secure("/respond?body=a\r\nX-Evil: 1"); }, kLimit,
                Outcome::NotSent, 0, ""},
        GetCase{"HostWithUserPart", [] { return Text("https://user@127.0.0.1/"); }, kLimit, Outcome::NotSent, 0,
                ""},
        GetCase{"PortZero", [] { return Text("https://127.0.0.1:0/"); }, kLimit, Outcome::NotSent, 0, ""}),
    [](const ::testing::TestParamInfo<GetCase>& info) { return std::string(info.param.name); });

TEST(Client, FetchesFiftyMebibytesWhole)
{
    Client client("Kevra/test");
    // 52428800 is 50 << 20, equal to the limit, so the whole body fits and the outcome is
    // Answered.
    const Response response = client.get(secure("/bytes?count=52428800"), "", kFiftyMiB);
    EXPECT_EQ(response.outcome, Outcome::Answered);
    EXPECT_EQ(response.body.length(), kFiftyMiB);
    EXPECT_EQ(response.body.view().find_first_not_of('b'), std::string_view::npos);
}

TEST(Client, StopsReadingAFiftyMebibyteBodyAtTheLimit)
{
    Client client("Kevra/test");
    // The limit is 4 << 20, or 4194304 bytes. The body kept may stop at or before it, which is why
    // the check is a bound and not an equality.
    const Response response = client.get(secure("/bytes?count=52428800"), "", int64_t{4} << 20);
    EXPECT_EQ(response.outcome, Outcome::TooLarge);
    EXPECT_LE(response.body.length(), int64_t{4} << 20);
}

TEST(Client, LooksHeadersUpByNameInAnyLetterCase)
{
    Client client("Kevra/test");
    const Response response = client.get(
        secure("/respond?header=X-Lyric-Kind%3A%20%20synced%20&header=X-Lyric-Kind%3A%20plain&body=x"), "", kLimit);
    // The query sends X-Lyric-Kind twice, first as "  synced " and then as "plain". The lookup
    // gives the first value with its blanks trimmed.
    EXPECT_EQ(response.header("x-lyric-kind"), "synced");
    EXPECT_EQ(response.header("X-LYRIC-KIND"), "synced");
    EXPECT_EQ(response.header("Content-Length"), "1");
    EXPECT_EQ(response.header("X-Lyric"), "");
    EXPECT_TRUE(response.header_block.view().starts_with("HTTP/1.1 200"));
    EXPECT_TRUE(response.header_block.view().ends_with("\r\n\r\n"));
}

TEST(Client, SendsItsUserAgentAndTheExtraLines)
{
    Client client("Kevra/1.0 (+https://example.invalid)");
    const Response response = client.get(site_url("/echo"), "Lrclib-Client: Kevra/1.0\r\nX-Two: 2\r\n", kLimit);
    // /echo answers with the request exactly as it arrived, so the body is the sent text.
    const std::string_view sent = response.body.view();
    EXPECT_EQ(response.outcome, Outcome::Answered);
    EXPECT_TRUE(sent.starts_with("GET /echo HTTP/1.1\r\n")) << sent;
    EXPECT_NE(sent.find("\r\nUser-Agent: Kevra/1.0 (+https://example.invalid)\r\n"), std::string_view::npos) << sent;
    EXPECT_NE(sent.find("\r\nLrclib-Client: Kevra/1.0\r\nX-Two: 2\r\n"), std::string_view::npos) << sent;
}

int handshakes_so_far(Client& client)
{
    // It asks on the same client, so this request may itself go over the kept connection.
    const Response response = client.get(secure("/handshakes"), "", kLimit);
    EXPECT_EQ(response.outcome, Outcome::Answered);
    return std::stoi(std::string(response.body.view()));
}

// The web service counts the TLS handshakes of its port; the client's first request
// makes one, and the hundred after it go over the same connection.
TEST(Client, ReusesItsConnectionForAHundredRequests)
{
    Client client("Kevra/test");
    const int before = handshakes_so_far(client);
    for (int i = 0; i < 100; ++i) {
        const Response response = client.get(secure(concat_text("/respond?body=song", number_to_text(i))), "", kLimit);
        ASSERT_EQ(response.outcome, Outcome::Answered) << i;
        ASSERT_EQ(response.body.view(), concat_text("song", number_to_text(i)).view());
    }
    // The first /handshakes call already opened the connection, so the difference counts only new
    // handshakes after it. At most one is allowed across the hundred requests and the final check.
    EXPECT_LE(handshakes_so_far(client) - before, 1);
}

TEST(Client, AnswersAgainAfterAFailedOrCutRequest)
{
    Client client("Kevra/test");
    // Against the limit of 1000, these end as TooLarge (100000 bytes), CutShort, NoAnswer on an
    // expired certificate, and NoAnswer on a refused https-to-http redirect.
    const std::function<Text()> failures[] = {
        [] { return secure("/bytes?count=100000"); },
        [] { return secure("/cut?length=10&send=3"); },
        [] { return secure("/", local_sites().service_expired); },
        [] { return redirect_to(secure(""), plain("/")); },
    };
    for (const auto& failure : failures) {
        EXPECT_NE(client.get(failure(), "", 1000).outcome, Outcome::Answered);
        const Response response = client.get(secure("/respond?body=again"), "", kLimit);
        EXPECT_EQ(response.outcome, Outcome::Answered);
        EXPECT_EQ(response.body.view(), "again");
    }
}

TEST(Client, HandlesEventsWhileItWaits)
{
    // Built on this thread, so any hook call from another thread shows up in calls_off_thread.
    const EventCounter events;
    Client client("Kevra/test");
    EXPECT_EQ(client.get(secure("/bytes?count=300000"), "", kLimit).outcome, Outcome::Answered);
    EXPECT_GT(events.calls(), 0);
    EXPECT_EQ(events.calls_off_thread(), 0);
}

// A server that falls silent mid-body, also on a connection that an earlier request
// opened, leaves a body that is not the whole one.
TEST(Client, GivesUpOnASilentServer)
{
    // Only the connect limit stays long. The stalled page sends 5 bytes and then goes quiet, so
    // the 2-second silence limit ends it as CutShort on the connection the first request opened.
    set_http_time_limits({.connect_ms = 60'000, .send_ms = 2'000, .silence_ms = 2'000});
    Client client("Kevra/test");
    EXPECT_EQ(client.get(secure("/respond?body=first"), "", kLimit).outcome, Outcome::Answered);
    const Response response = client.get(secure("/stall?send=5"), "", kLimit);
    set_http_time_limits({});
    EXPECT_EQ(response.outcome, Outcome::CutShort);
}

}  // namespace
}  // namespace kevra::http
