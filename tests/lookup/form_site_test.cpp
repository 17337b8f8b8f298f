/*
 * Runs form_site_lookup against the fake form site, where a lookup takes three requests. The first
 * is a search POST to /souge1.asp, the second a GET of the first result's song page, and the third
 * a download POST to /downlrc.asp carrying the session cookie. Each test loads a catalogue first,
 * which also clears the fake's request log and failures, then checks the returned lyric and the
 * logged requests. An empty Text stands for no lyric.
 */
#include "lookup/form_site.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_lyric_sites.h"

namespace kevra {
namespace {

using namespace testing;

// A lyric as a site may send it: GBK text, Windows line ends, a "%" that is no escape.
const std::string kLyric = "[ti:歌词]\r\n[00:01.00]第一句 100%\r\n";

// Each call gets a fresh SiteRequests; these tests read the fake's log instead.
Text lookup(const Text& title, const Text& singer)
{
    SiteRequests requests;
    return form_site_lookup(title, singer, fake_sites().form_site, requests);
}

TEST(FormSite, SearchesFollowsTheFirstResultAndDownloadsWithTheSessionCookie)
{
    // Both songs match, with ids 77 and 78. Only the first result is followed, so the second lyric
    // must not come back.
    load_songs({{"歌词", "周", kLyric, "77"}, {"歌词", "周", "second result", "78"}});

    EXPECT_EQ(lookup("歌词", "周").str(), kLyric);

    const std::vector<SiteRequest> requests = received_requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method + " " + requests[0].target + " " + requests[0].body, "POST /souge1.asp gm=歌词&gs=周");
    EXPECT_EQ(requests[1].method + " " + requests[1].target, "GET /song.asp?id=77");
    EXPECT_EQ(requests[2].method + " " + requests[2].target + " " + requests[2].body, "POST /downlrc.asp id_gc=77");
    // Only the cookie's name is compared, not its value.
    EXPECT_THAT(requests[2].cookie, ::testing::StartsWith("ASPSESSIONIDKEVRA="));
}

TEST(FormSite, SendsTheFormFieldsAsTheSiteReadsThem)
{
    struct Case {
        const char* name;
        Text title;
        Text singer;
        std::string form;
        bool found;
    };
    // The bodies show each reserved byte escaped by the client: "&" as %26, "+" as %2B, "=" as %3D
    // and "%" as %25. Spaces and the GBK text go out as they are.
    const Case cases[] = {
        {"no singer: the title alone", "歌词", "", "gm=歌词", true},
        {"a singer of spaces is sent", "歌词", "   ", "gm=歌词&gs=   ", true},
        {"an ampersand adds no field", "Rock & Roll", "", "gm=Rock %26 Roll", true},
        {"plus signs are no spaces", "C++", "", "gm=C%2B%2B", true},
        {"an equals sign and a percent sign", "1=100%", "", "gm=1%3D100%25", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_songs({{c.title.str(), c.singer.str(), kLyric}});

        EXPECT_EQ(lookup(c.title, c.singer).str(), c.found ? kLyric : "");

        const std::vector<SiteRequest> requests = received_requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].body, c.form);
    }
}

TEST(FormSite, FollowsOnlyAPathOfItsOwnSite)
{
    // Each link either names another host, holds a space or line end, or lacks the leading '/', so
    // the lookup must stop after the search.
    const std::string hostile_links[] = {"@other.invalid/song.asp?id=1", "//other.invalid/song.asp?id=1",
                                         "http://other.invalid/song.asp?id=1", "/song.asp?id=1 x",
                                         "/song.asp?id=1\r\nX-Injected: 1", "song.asp?id=1"};
    for (const std::string& link : hostile_links) {
        SCOPED_TRACE(link);
        load_songs({{"歌词", "周", kLyric, "1", link}});

        EXPECT_EQ(lookup("歌词", "周"), Text());

        EXPECT_THAT(received_requests(), ::testing::SizeIs(1));
    }
}

TEST(FormSite, SendsNoLyricIdWithAControlByte)
{
    for (const std::string id : {"7\x01", "7\r\nX-Injected: 1", "\xC0\x01"}) {
        SCOPED_TRACE(id);
        std::string escaped;
        for (const unsigned char byte : id) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            // The id is escaped into the link byte by byte, so the song page is fetched and only
            // the download is refused.
            escaped += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
        }
        load_songs({{"歌词", "周", kLyric, id, "/song.asp?id=" + escaped}});

        EXPECT_EQ(lookup("歌词", "周"), Text());

        EXPECT_THAT(received_requests(), ::testing::SizeIs(2)) << "the search and the song page, no download";
    }
}

TEST(FormSite, AFailedStepEndsTheLookup)
{
    struct Case {
        const char* name;
        std::string step;
        std::string how;
        std::size_t requests;
        std::string result;
    };
    // A failing step leaves as many requests as its place in the order: search 1, song 2, download
    // 3.
    const Case cases[] = {
        {"no search page", "search", "close", 1, ""},
        {"an error page instead of results", "search", "error", 1, ""},
        {"no song page", "song", "close", 2, ""},
        {"an error page instead of the song page", "song", "error", 2, ""},
        {"no download", "download", "close", 3, ""},
        {"an error page instead of the lyric", "download", "error", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_songs({{"歌词", "周", kLyric, "77"}});
        fail_step(c.step, c.how);

        EXPECT_EQ(lookup("歌词", "周").str(), c.result);

        EXPECT_THAT(received_requests(), ::testing::SizeIs(c.requests));
    }
}

TEST(FormSite, ALyricCutShortGivesNothing)
{
    // The download is reset, so no part of the lyric may come back.
    load_songs({{"歌词", "周", kLyric, "77", "", "reset"}});

    EXPECT_EQ(lookup("歌词", "周"), Text());
}

TEST(FormSite, NoResultMeansOneRequest)
{
    // The search finds nothing, so no song page is asked for.
    load_songs({{"歌词", "周", kLyric}});

    EXPECT_EQ(lookup("别的歌", "周"), Text());

    EXPECT_THAT(received_requests(), ::testing::SizeIs(1));
}

}  // namespace
}  // namespace kevra
