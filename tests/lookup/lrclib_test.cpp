/*
 * Drives lookup_lrclib against a local fake of the LRCLIB service. Each case loads the fake with
 * settings: its records and, optionally, a scripted reply for /api/get or /api/search. It then
 * runs one lookup through an http::Client named by lrclib_client_name and checks the lyric, the
 * failure and instrumental flags, and the exact request targets that reached the fake. The cases
 * show the order the lookup keeps: /api/get first, /api/search only when get finds no record, and
 * no request at all without a title. Further tests check the answer size limit, the client's
 * header lines, connection reuse and the built-in service address.
 */
#include "lookup/lrclib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fake_lrclib.h"
#include "http/client.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::lrclib_ports;
using testing::lrclib_requests;
using testing::lrclib_url;
using testing::setup_lrclib;
using testing::utf8_chars;

// Which of the fake's ports a case asks.
enum class Port { Tls, Plain, WrongName, Expired, UnknownCa, TlsWithSlash, Closed };

// Maps a Port to the service address the lookup is given. Tls is both its own case and the
// fall-through after the switch, so any value the switch does not return early for gets the https
// address. Closed is built by hand rather than through lrclib_url, so it names the fake's port on
// which nothing listens. TlsWithSlash appends one '/', and its case still expects targets that
// begin with a single /api.
Text service(Port port)
{
    const testing::LrclibPorts& ports = lrclib_ports();
    switch (port) {
    case Port::Plain:
        return lrclib_url(ports.plain);
    case Port::WrongName:
        return lrclib_url(ports.wrong_name);
    case Port::Expired:
        return lrclib_url(ports.expired);
    case Port::UnknownCa:
        return lrclib_url(ports.unknown_ca);
    case Port::TlsWithSlash:
        return concat_text(lrclib_url(ports.tls), "/");
    case Port::Closed:
        return concat_text("https://localhost:", number_to_text(ports.closed));
    case Port::Tls:
        break;
    }
    return lrclib_url(ports.tls);
}

// The fake's settings, in which "{PLAIN}" and "{TLS}" stand for its plain and https
// addresses.
std::string settings_for(std::u8string_view settings)
{
    // Every occurrence of each placeholder is replaced, and the search restarts from the beginning
    // after each replacement. That loop ends only because neither inserted URL contains "{PLAIN}"
    // or "{TLS}".
    std::string text(utf8_chars(settings));
    const std::pair<std::string_view, Text> places[] = {{"{PLAIN}", lrclib_url(lrclib_ports().plain)},
                                                       {"{TLS}", lrclib_url(lrclib_ports().tls)}};
    for (const auto& [place, url] : places) {
        for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place)) {
            text.replace(at, place.size(), url.view());
        }
    }
    return text;
}

// A single exact match whose synced lyric ends its lines with CRLF. Cases that expect it verbatim
// check that syncedLyrics wins over plainLyrics and that the \r\n pairs are kept.
constexpr std::u8string_view kOneSong = u8R"j({"records": [
    {"id": 1, "trackName": "Sunny Day", "artistName": "Jay Chou", "albumName": "Ye Hui Mei", "duration": 269.0,
     "instrumental": false, "plainLyrics": "plain line\n", "syncedLyrics": "[00:01.00]synced\r\n[00:02.00]two\r\n"}]})j";

// Records whose names hold "Sunny Day" but do not equal it, so that /api/get finds
// none and the search decides by length: 200 s, 271 s (instrumental), 270 s (plain
// only), 268 s (synced).
constexpr std::u8string_view kVersions = u8R"j({"records": [
    {"id": 1, "trackName": "Sunny Day (Live)", "artistName": "Jay Chou", "duration": 200,
     "instrumental": false, "plainLyrics": "far plain", "syncedLyrics": "[00:01.00]far"},
    {"id": 2, "trackName": "Sunny Day (Remix)", "artistName": "Jay Chou", "duration": 271,
     "instrumental": true, "plainLyrics": "remix plain", "syncedLyrics": "[00:01.00]remix"},
    {"id": 3, "trackName": "Sunny Day (Demo)", "artistName": "Jay Chou", "duration": 270.4,
     "instrumental": false, "plainLyrics": "demo plain", "syncedLyrics": null},
    {"id": 4, "trackName": "Sunny Day (Take 2)", "artistName": "Jay Chou", "duration": 268,
     "instrumental": false, "plainLyrics": "take plain", "syncedLyrics": "[00:01.00]take"}]})j";

// The targets the cases expect: get with and without a duration, and the search by track and
// artist. Spaces go out as %20, never as '+'.
constexpr std::string_view kGet269 = "/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou&duration=269";
constexpr std::string_view kGet = "/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou";
constexpr std::string_view kSearch = "/api/search?track_name=Sunny%20Day&artist_name=Jay%20Chou";

// One row of the parameterised test: the fake's settings, the query, the expected answer and the
// expected requests. The port defaults to the trusted TLS endpoint, so only the transport cases
// name one.
struct LookupCase {
    const char* name;
    std::u8string_view settings;
    LrclibQuery song;
    // The answer: the lyric as UTF-8 bytes, whether the lookup failed and whether the
    // service said the song is instrumental.
    std::u8string_view lyric;
    bool site_failed;
    bool instrumental;
    // The targets of the /api requests that reached the fake, in order.
    std::vector<std::string_view> requests;
    Port port = Port::Tls;
};

// Worked through kVersions at 269 s: the search keeps id 4 at 268 s (synced, 1 s away) over id 3
// at 270.4 s (plain only) and id 2 at 271 s (instrumental). At 272 s the near ones are 271
// instrumental and 270.4 plain, and the plain lyric wins. At 273 s only 271 is near, so the answer
// is instrumental with no lyric. At 100 s none is near. Lengths 0 and 3601 are left out of the get
// target, while 3600 is sent.
const LrclibQuery kSunnyDay{"Sunny Day", "Jay Chou", 269};
// Without a length the get target carries no duration. With kVersions the search then takes the
// first record with a synced lyric, id 1 at 200 s.
const LrclibQuery kSunnyDayOfNoLength{"Sunny Day", "Jay Chou", std::nullopt};

class LrclibLookup : public ::testing::TestWithParam<LookupCase> {};

// Each case expects exactly its own request list, so setup_lrclib must also start the fake's
// request log afresh before the lookup.
TEST_P(LrclibLookup, Answers)
{
    const LookupCase& c = GetParam();
    setup_lrclib(settings_for(c.settings));
    http::Client client(lrclib_client_name());
    const LyricAnswer answer = lookup_lrclib(c.song, client, service(c.port));
    EXPECT_EQ(answer.lyric.view(), utf8_chars(c.lyric));
    EXPECT_EQ(answer.site_failed, c.site_failed);
    EXPECT_EQ(answer.instrumental, c.instrumental);
    std::vector<std::string> targets;
    for (const testing::LrclibRequest& request : lrclib_requests()) {
        targets.push_back(request.target);
    }
    // Copies the expected string_views into strings so that the two vectors compare element by
    // element, order included.
    EXPECT_EQ(targets, std::vector<std::string>(c.requests.begin(), c.requests.end()));
}

// Each instantiation is named after LookupCase::name, so the names must be unique and valid as
// test names. The failure rows (bad status, success other than 200, malformed, mistyped or
// oversized bodies, TLS and connection errors, a downgrade redirect) all expect site_failed with
// an empty lyric. A row with no requests at all means the lookup failed before any request reached
// the fake.
INSTANTIATE_TEST_SUITE_P(
    Cases, LrclibLookup,
    ::testing::Values(
        LookupCase{"SyncedHitKeepsItsLineEnds", kOneSong, kSunnyDay, u8"[00:01.00]synced\r\n[00:02.00]two\r\n", false,
                   false, {kGet269}},
        LookupCase{"PlainOnly",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "duration": 269,
                         "instrumental": false, "plainLyrics": "plain line\n", "syncedLyrics": null}]})j",
                   kSunnyDay, u8"plain line\n", false, false, {kGet269}},
        LookupCase{"EmptySyncedGivesPlain",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "duration": 269,
                         "instrumental": false, "plainLyrics": "plain line\n", "syncedLyrics": ""}]})j",
                   kSunnyDay, u8"plain line\n", false, false, {kGet269}},
        LookupCase{"RecordWithoutLyric",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "duration": 269,
                         "instrumental": false, "plainLyrics": "", "syncedLyrics": null}]})j",
                   kSunnyDay, u8"", false, false, {kGet269}},
        LookupCase{"Instrumental",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "duration": 269,
                         "instrumental": true, "plainLyrics": "[instrumental]", "syncedLyrics": "[00:00.00]"}]})j",
                   kSunnyDay, u8"", false, true, {kGet269}},
        LookupCase{"NotFoundThenSearchChoosesBySongLength", kVersions, kSunnyDay, u8"[00:01.00]take", false, false,
                   {kGet269, kSearch}},
        LookupCase{"SearchWithoutLengthTakesTheFirstSynced", kVersions, kSunnyDayOfNoLength, u8"[00:01.00]far", false,
                   false, {kGet, kSearch}},
        LookupCase{"SearchTakesPlainWhenNoneNearIsSynced", kVersions, {"Sunny Day", "Jay Chou", 272}, u8"demo plain",
                   false, false, {"/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou&duration=272", kSearch}},
        LookupCase{"SearchFindsNothingNearTheLength", kVersions, {"Sunny Day", "Jay Chou", 100}, u8"", false, false,
                   {"/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou&duration=100", kSearch}},
        LookupCase{"SearchFindsOnlyAnInstrumental", kVersions, {"Sunny Day", "Jay Chou", 273}, u8"", false, true,
                   {"/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou&duration=273", kSearch}},
        LookupCase{"SearchEmpty", u8R"j({"records": []})j", kSunnyDay, u8"", false, false, {kGet269, kSearch}},
        LookupCase{"NoSingerAsksByTitleAlone", kVersions, {"Sunny Day", "", std::nullopt}, u8"[00:01.00]far", false,
                   false, {"/api/search?q=Sunny%20Day"}},
        LookupCase{"NoTitleAsksNothing", kOneSong, {"", "Jay Chou", 269}, u8"", false, false, {}},
        LookupCase{"LengthZeroIsLeftOut", kOneSong, {"Sunny Day", "Jay Chou", 0},
                   u8"[00:01.00]synced\r\n[00:02.00]two\r\n", false, false, {kGet}},
        LookupCase{"LengthOverAnHourIsLeftOut", kOneSong, {"Sunny Day", "Jay Chou", 3601},
                   u8"[00:01.00]synced\r\n[00:02.00]two\r\n", false, false, {kGet}},
        LookupCase{"LengthOfAnHourIsSent",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "duration": 3600,
                         "syncedLyrics": "[59:59.00]end"}]})j",
                   {"Sunny Day", "Jay Chou", 3600}, u8"[59:59.00]end", false, false,
                   {"/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou&duration=3600"}},
        LookupCase{"ChineseNames",
                   u8R"j({"records": [{"trackName": "晴天", "artistName": "周杰伦", "duration": 269,
                         "syncedLyrics": "[00:29.00]故事的小黄花\n[00:32.00]从出生那年就飘着\n"}]})j",
                   {"晴天", "周杰伦", 269}, u8"[00:29.00]故事的小黄花\n[00:32.00]从出生那年就飘着\n", false, false,
                   {"/api/get?track_name=%E6%99%B4%E5%A4%A9&artist_name=%E5%91%A8%E6%9D%B0%E4%BC%A6&duration=269"}},
        LookupCase{"NamesBeyondTheBasicPlane",
                   u8R"j({"records": [{"trackName": "𠮷野家 🎵", "artistName": "𝄞 Band", "duration": 10,
                         "syncedLyrics": "[00:01.00]🎵𠮷\n"}]})j",
                   {"𠮷野家 🎵", "𝄞 Band", 10}, u8"[00:01.00]🎵𠮷\n", false, false,
                   {"/api/get?track_name=%F0%A0%AE%B7%E9%87%8E%E5%AE%B6%20%F0%9F%8E%B5"
                    "&artist_name=%F0%9D%84%9E%20Band&duration=10"}},
        LookupCase{"NamesCannotAddParameters",
                   u8R"j({"records": [{"trackName": "A&B=C?", "artistName": "x%20y+z", "syncedLyrics": "s"}]})j",
                   {"A&B=C?", "x%20y+z", std::nullopt}, u8"s", false, false,
                   {"/api/get?track_name=A%26B%3DC%3F&artist_name=x%2520y%2Bz"}},
        LookupCase{"Status400", u8R"j({"records": [], "get": {"status": 400, "body":
                   "{\"message\": \"bad\", \"name\": \"ValidationError\", \"statusCode\": 400}"}})j",
                   kSunnyDay, u8"", true, false, {kGet269}},
        LookupCase{"Status500",
                   u8R"j({"records": [], "get": {"status": 500, "body": "{\"message\": \"down\", \"statusCode\": 500}"}})j",
                   kSunnyDay, u8"", true, false, {kGet269}},
        LookupCase{"Status500FromTheSearch", u8R"j({"records": [], "search": {"status": 500, "body": "{}"}})j", kSunnyDay,
                   u8"", true, false, {kGet269, kSearch}},
        LookupCase{"SuccessOfAnotherKind", u8R"j({"records": [], "get": {"status": 204, "body": ""}})j", kSunnyDay, u8"",
                   true, false, {kGet269}},
        LookupCase{"BadJson", u8R"j({"records": [], "get": {"status": 200, "body": "{\"syncedLyrics\": \"cut"}})j",
                   kSunnyDay, u8"", true, false, {kGet269}},
        LookupCase{"BadJsonFromTheSearch", u8R"j({"records": [], "search": {"status": 200, "body": "[{]"}})j", kSunnyDay,
                   u8"", true, false, {kGet269, kSearch}},
        LookupCase{"NotUtf8", u8R"j({"records": [], "get": {"status": 200, "body": "{\"syncedLyrics\": \"\udcff\"}"}})j",
                   kSunnyDay, u8"", true, false, {kGet269}},
        LookupCase{"ArrayWhereARecordBelongs", u8R"j({"records": [], "get": {"status": 200, "body": "[]"}})j", kSunnyDay,
                   u8"", true, false, {kGet269}},
        LookupCase{"RecordWhereAnArrayBelongs", u8R"j({"records": [], "search": {"status": 200, "body": "{}"}})j",
                   kSunnyDay, u8"", true, false, {kGet269, kSearch}},
        LookupCase{"DeeplyNestedJson",
                   u8R"j({"records": [], "get": {"status": 200, "body": "[", "repeat": 1000000}})j", kSunnyDay, u8"",
                   true, false, {kGet269}},
        LookupCase{"LyricOfTheWrongType",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "syncedLyrics": 5}]})j",
                   kSunnyDayOfNoLength, u8"", true, false, {kGet}},
        LookupCase{"PlainLyricOfTheWrongType",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou",
                         "syncedLyrics": "[00:01.00]s", "plainLyrics": ["p"]}]})j",
                   kSunnyDayOfNoLength, u8"", true, false, {kGet}},
        LookupCase{"InstrumentalOfTheWrongType",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "instrumental": "no",
                         "syncedLyrics": "[00:01.00]s"}]})j",
                   kSunnyDayOfNoLength, u8"", true, false, {kGet}},
        LookupCase{"DurationOfTheWrongTypeInTheSearch",
                   u8R"j({"records": [{"trackName": "Sunny Day (Live)", "artistName": "Jay Chou", "duration": "269",
                         "syncedLyrics": "[00:01.00]s"}]})j",
                   kSunnyDay, u8"", true, false, {kGet269, kSearch}},
        LookupCase{"SearchElementNotARecord",
                   u8R"j({"records": [{"trackName": "Sunny Day (Live)", "artistName": "Jay Chou",
                         "syncedLyrics": "[00:01.00]s"}, 7]})j",
                   kSunnyDayOfNoLength, u8"", true, false, {kGet, kSearch}},
        LookupCase{"ZeroByteInTheLyric",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou",
                         "syncedLyrics": "[00:01.00]a\u0000b"}]})j",
                   kSunnyDayOfNoLength, u8"", true, false, {kGet}},
        LookupCase{"FiftyMebibyteBody", u8R"j({"records": [], "get": {"size": 52428800}})j", kSunnyDay, u8"", true, false,
                   {kGet269}},
        LookupCase{"UnknownCa", kOneSong, kSunnyDay, u8"", true, false, {}, Port::UnknownCa},
        LookupCase{"WrongHostName", kOneSong, kSunnyDay, u8"", true, false, {}, Port::WrongName},
        LookupCase{"ExpiredCertificate", kOneSong, kSunnyDay, u8"", true, false, {}, Port::Expired},
        LookupCase{"NothingListens", kOneSong, kSunnyDay, u8"", true, false, {}, Port::Closed},
        LookupCase{"RedirectFromHttpsToHttpIsRefused",
                   u8R"j({"records": [], "get": {"status": 302, "location":
                   "{PLAIN}/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou"}})j",
                   kSunnyDay, u8"", true, false, {kGet269}},
        LookupCase{"RedirectFromHttpsToHttpsIsFollowed",
                   u8R"j({"records": [{"trackName": "Sunny Day", "artistName": "Jay Chou", "syncedLyrics": "[00:01.00]s"}],
                   "get": {"status": 302, "location": "{TLS}/api/get?track_name=Sunny%20Day&artist_name=Jay%20Chou",
                   "times": 1}})j",
                   kSunnyDay, u8"[00:01.00]s", false, false, {kGet269, kGet}},
        LookupCase{"PlainHttpService", kOneSong, kSunnyDay, u8"[00:01.00]synced\r\n[00:02.00]two\r\n", false, false,
                   {kGet269}, Port::Plain},
        LookupCase{"ServiceAddressWithATrailingSlash", kOneSong, kSunnyDay, u8"[00:01.00]synced\r\n[00:02.00]two\r\n",
                   false, false, {kGet269}, Port::TlsWithSlash}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// Just below the limit on the size of an answer, a lyric still comes whole.
TEST(LrclibLookupLimits, TakesAnAnswerOfFourMebibytes)
{
    // The body is exactly this many bytes. Its JSON around the lyric,
    // {"instrumental":false,"syncedLyrics":""}, takes 40 bytes, so the lyric should be 4194304 -
    // 40 = 4194264 bytes.
    constexpr int64_t kFourMiB = int64_t{4} << 20;
    // A body of this size must still be read whole, while the FiftyMebibyteBody case fails.
    setup_lrclib(R"j({"records": [], "get": {"size": 4194304}})j");
    http::Client client(lrclib_client_name());
    const LyricAnswer answer = lookup_lrclib(kSunnyDay, client, service(Port::Tls));
    EXPECT_FALSE(answer.site_failed);
    // The fake's record: {"instrumental":false,"syncedLyrics":"aaa..."}.
    EXPECT_EQ(answer.lyric.length(), kFourMiB - 40);
    // Every byte is 'a', so nothing was cut or altered on the way.
    EXPECT_EQ(answer.lyric.view().find_first_not_of('a'), std::string_view::npos);
}

// The same client name must go out both as User-Agent and in the header the fake records as
// lrclib_client. Its form is checked only by its fixed prefix and closing parenthesis, so whatever
// sits in between may change.
TEST(LrclibLookupRequests, NameTheClientInBothHeaderLines)
{
    setup_lrclib(utf8_chars(kOneSong));
    http::Client client(lrclib_client_name());
    // kOneSong's record matches this query on get, so exactly one request is expected.
    lookup_lrclib(kSunnyDayOfNoLength, client, service(Port::Tls));
    const std::vector<testing::LrclibRequest> requests = lrclib_requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].user_agent, lrclib_client_name().view());
    EXPECT_EQ(requests[0].lrclib_client, lrclib_client_name().view());
    EXPECT_TRUE(lrclib_client_name().view().starts_with("Kevra/")) << lrclib_client_name().view();
    EXPECT_TRUE(lrclib_client_name().view().ends_with(")")) << lrclib_client_name().view();
}

// Twenty songs, each a /api/get and a /api/search, go over one TLS connection.
TEST(LrclibLookupRequests, KeepOneConnectionAcrossSongs)
{
    // With kVersions each lookup misses on get and then searches, which gives the 40 requests for
    // 20 songs checked below.
    setup_lrclib(utf8_chars(kVersions));
    // Handshakes are counted against the total before the loop, so connections made by earlier
    // tests do not count.
    const int before = testing::lrclib_handshakes("lrclib_tls");
    http::Client client(lrclib_client_name());
    for (int32_t song = 0; song < 20; ++song) {
        const LyricAnswer answer = lookup_lrclib(kSunnyDay, client, service(Port::Tls));
        ASSERT_EQ(answer.lyric.view(), "[00:01.00]take") << song;
    }
    EXPECT_EQ(lrclib_requests().size(), 40U);
    // At most one new TLS handshake over all 40 requests, so the one client must keep its
    // connection open and reuse it from song to song.
    EXPECT_LE(testing::lrclib_handshakes("lrclib_tls") - before, 1);
}

TEST(LrclibLookupRequests, BuiltInServiceIsTheBuildsSetting)
{
    // The built-in address is compared exactly, so it must carry no trailing slash or path.
    EXPECT_EQ(built_in_lrclib_url(), Text("https://lrclib.net"));
}

}  // namespace
}  // namespace kevra
