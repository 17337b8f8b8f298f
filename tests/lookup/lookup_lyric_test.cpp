/*
 * Checks lookup_lyric, which sends a lookup to the site a source number names, or to one site
 * found by probing, and returns a LyricAnswer. The answer marks a site that failed with its second
 * value. A site that simply had no lyric gives the default answer instead.
 */
#include "lookup/lookup_lyric.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_lyric_sites.h"

namespace kevra {
namespace {

using namespace testing;

TEST(LookupLyric, AsksTheSiteTheSourceNames)
{
    const std::string lyric = "[00:01]歌词\r\n";
    struct Case {
        const char* name;
        int32_t source;
        std::vector<std::string> sites_asked;
        std::string result;
    };
    // The form site takes three requests and the keyword site two, because the title and singer
    // search finds the song at once. Numbers that name no site send nothing.
    const Case cases[] = {
        {"the form site", kSourceFormSite, {"form", "form", "form"}, lyric},
        {"the keyword site", kSourceKeywordSite, {"keyword", "keyword"}, lyric},
        {"no site", 3, {}, ""},
        {"no site for a negative number", -1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_songs({{"歌词", "周", lyric}});

        EXPECT_EQ(lookup_lyric("歌词", "周", c.source, fake_sites()).lyric.str(), c.result);

        std::vector<std::string> asked;
        for (const SiteRequest& request : received_requests()) {
            asked.push_back(request.site);
        }
        EXPECT_EQ(asked, c.sites_asked);
    }
}

TEST(LookupLyric, TellsASiteThatFailedFromOneWithoutALyric)
{
    const std::string lyric = "[00:01]歌词\r\n";
    struct Case {
        const char* name;
        int32_t source;
        std::vector<FakeSong> songs;
        std::string failing_step;
        LyricAnswer answer;
    };
    // Nothing found, an empty lyric or no site give the default answer. A dropped search, an error
    // page or a cut download give an empty lyric marked failed.
    const Case cases[] = {
        {"found", kSourceKeywordSite, {{"歌词", "周", lyric}}, "", {Text(lyric), false}},
        {"nothing found", kSourceKeywordSite, {}, "", {}},
        {"no search page", kSourceKeywordSite, {{"歌词", "周", lyric}}, "search", {Text(), true}},
        {"an error page instead of the lyric", kSourceFormSite, {{"歌词", "周", lyric, "", "", "error"}}, "",
         {Text(), true}},
        {"a lyric cut short", kSourceFormSite, {{"歌词", "周", lyric, "", "", "reset"}}, "", {Text(), true}},
#if !defined(_WIN32)
        // WinINet hands over a chunked body cut before its last chunk as if it were
        // whole; only libcurl reports it (docs/https.md).
        {"a lyric cut short without a length", kSourceKeywordSite, {{"歌词", "周", lyric, "", "", "chunkreset"}}, "",
         {Text(), true}},
#endif
        {"an empty lyric", kSourceFormSite, {{"歌词", "周", ""}}, "", {}},
        {"no site", 3, {{"歌词", "周", lyric}}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_songs(c.songs);
        // Only a listed step is made to fail, and always by dropping the connection.
        if (!c.failing_step.empty()) {
            fail_step(c.failing_step, "close");
        }

        EXPECT_EQ(lookup_lyric("歌词", "周", c.source, fake_sites()), c.answer);
    }
}

TEST(LookupLyric, ChoosingByProbeAsksOneSite)
{
    const std::string lyric = "[00:01]歌词\r\n";
    load_songs({{"歌词", "周", lyric}});

    EXPECT_EQ(lookup_lyric("歌词", "周", kSourceByProbe, fake_sites()).lyric.str(), lyric);

    const std::vector<SiteRequest> requests = received_requests();
    ASSERT_FALSE(requests.empty());
    // Every request is compared to the first, so the check holds whichever site the probe chose.
    for (const SiteRequest& request : requests) {
        EXPECT_EQ(request.site, requests.front().site);
    }
}

}  // namespace
}  // namespace kevra
