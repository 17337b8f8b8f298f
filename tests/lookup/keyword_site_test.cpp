/*
 * Runs keyword_site_lookup against the fake keyword site. The lookup searches by GET, first with
 * title and singer joined by "+", then with the title alone, then with the singer alone, and stops
 * at the first search with a result. It then downloads from /download/lrc/ with the result's id.
 * Each test loads the catalogue, which clears the fake's log and failures, and compares the
 * returned lyric and the requests sent.
 */
#include "lookup/keyword_site.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_lyric_sites.h"

namespace kevra {
namespace {

using namespace testing;

// The "%E6" must come back as text, because the downloaded lyric is not unescaped.
const std::string kLyric = "[ti:歌词]\r\n[00:01.00]%E6 stays as it came\r\n";
// "歌词" and "周" as the site's keywords: their UTF-8 bytes, escaped.
const std::string kTitleKeyword = "%E6%AD%8C%E8%AF%8D";
const std::string kSingerKeyword = "%E5%91%A8";

std::string search(const std::string& keyword)
{
    return "/?keyword=" + keyword + "&field=all";
}

// Gives the method and target of each logged request, in order, so whole sequences can be
// compared.
std::vector<std::string> targets()
{
    std::vector<std::string> sent;
    for (const SiteRequest& request : received_requests()) {
        sent.push_back(request.method + " " + request.target);
    }
    return sent;
}

Text lookup(const Text& title, const Text& singer)
{
    SiteRequests requests;
    return keyword_site_lookup(title, singer, fake_sites().keyword_site, requests);
}

TEST(KeywordSite, SearchesWithShorterKeywordsWhileNothingIsFound)
{
    struct Case {
        const char* name;
        std::vector<FakeSong> songs;
        Text title;
        Text singer;
        std::vector<std::string> sent;
        std::string result;
    };
    // A song with no id downloads by its line number, so the single song is /download/lrc/1. A
    // blank singer, or one of spaces, searches with the title alone.
    const Case cases[] = {
        {"title and singer found at once", {{"歌词", "周", kLyric}}, "歌词", "周",
         {"GET " + search(kTitleKeyword + "+" + kSingerKeyword), "GET /download/lrc/1"}, kLyric},
        {"title and singer unknown, the title alone found", {{"歌词", "别人", kLyric}}, "歌词", "周",
         {"GET " + search(kTitleKeyword + "+" + kSingerKeyword), "GET " + search(kTitleKeyword),
          "GET /download/lrc/1"},
         kLyric},
        {"nothing for the title, the singer alone", {{"别的歌", "周", kLyric}}, "歌词", "周",
         {"GET " + search(kTitleKeyword + "+" + kSingerKeyword), "GET " + search(kTitleKeyword),
          "GET " + search(kSingerKeyword), "GET /download/lrc/1"},
         kLyric},
        {"nothing at all: no download", {{"别的歌", "别人", kLyric}}, "歌词", "周",
         {"GET " + search(kTitleKeyword + "+" + kSingerKeyword), "GET " + search(kTitleKeyword),
          "GET " + search(kSingerKeyword)},
         ""},
        {"no singer: the title alone", {{"歌词", "周", kLyric}}, "歌词", "",
         {"GET " + search(kTitleKeyword), "GET /download/lrc/1"}, kLyric},
        {"a singer of spaces: the title alone", {{"歌词", "周", kLyric}}, "歌词", "  ",
         {"GET " + search(kTitleKeyword), "GET /download/lrc/1"}, kLyric},
        {"letters and digits go out as they are", {{"Hey", "Jude2", kLyric}}, "Hey", "Jude2",
         {"GET " + search("Hey+Jude2"), "GET /download/lrc/1"}, kLyric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_songs(c.songs);

        EXPECT_EQ(lookup(c.title, c.singer).str(), c.result);

        EXPECT_EQ(targets(), c.sent);
    }
}

TEST(KeywordSite, AFailedSearchSendsNoOtherQuery)
{
    // Whether the search drops, resets or errs, the shorter keywords are not tried.
    for (const char* how : {"close", "reset", "error"}) {
        SCOPED_TRACE(how);
        load_songs({{"歌词", "周", kLyric}});
        fail_step("search", how);

        EXPECT_EQ(lookup("歌词", "周"), Text());

        EXPECT_THAT(received_requests(), ::testing::SizeIs(1));
    }
}

TEST(KeywordSite, RequestsNoDownloadIdThatLeavesItsPath)
{
    // Each id would leave /download/lrc/ or the URL's path, so only the search is sent.
    const std::string hostile_ids[] = {"1/../../admin", "1?x=1", "1#x", "1@other.invalid", "1 x", "1\\x"};
    for (const std::string& id : hostile_ids) {
        SCOPED_TRACE(id);
        load_songs({{"歌词", "周", kLyric, id}});

        EXPECT_EQ(lookup("歌词", "周"), Text());

        EXPECT_THAT(received_requests(), ::testing::SizeIs(1));
    }
}

TEST(KeywordSite, AFailedDownloadGivesNothing)
{
    // A part of a lyric or an error page would replace a whole lyric the user has.
    for (const char* fault : {"reset", "error", "loop"}) {
        SCOPED_TRACE(fault);
        // The id and link stay empty, so the default download path is used and the fault alone
        // decides the outcome.
        load_songs({{"歌词", "周", kLyric, "", "", fault}});

        EXPECT_EQ(lookup("歌词", "周"), Text());
    }
    // A dropped connection is set through fail_step rather than as a song's fault.
    load_songs({{"歌词", "周", kLyric}});
    fail_step("download", "close");
    EXPECT_EQ(lookup("歌词", "周"), Text());
}

}  // namespace
}  // namespace kevra
