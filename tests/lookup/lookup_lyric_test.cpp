#include "lookup/lookup_lyric.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_lyric_sites.h"
#include "lookup/source_choice.h"

namespace kevra {
namespace {

using namespace testing;

TEST(ChooseSource, TakesTheFasterSiteThatAnswered)
{
    struct Case {
        const char* name;
        int32_t keyword_time;
        int32_t form_time;
        int32_t source;
    };
    const Case cases[] = {
        {"keyword faster", 10, 40, kSourceKeywordSite},
        {"form faster", 40, 10, kSourceFormSite},
        {"equal times: the form site", 12, 12, kSourceFormSite},
        {"both at 0 ms: the form site", 0, 0, kSourceFormSite},
        {"keyword silent: the form site, however slow", -1, 999, kSourceFormSite},
        {"form silent: the keyword site", 999, -1, kSourceKeywordSite},
        {"both silent: the keyword site", -1, -1, kSourceKeywordSite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_source(c.keyword_time, c.form_time), c.source);
    }
}

TEST(ChooseSource, ProbesBothBareHostsAtOnceWithTheChoicesLimit)
{
    std::vector<Text> probed;
    int32_t limit = 0;
    const HostProbe probe = [&](std::span<const Text> hosts, int32_t limit_ms) {
        probed.assign(hosts.begin(), hosts.end());
        limit = limit_ms;
        return std::vector<int32_t>{-1, 5};
    };

    EXPECT_EQ(choose_source_by_probe({"keyword.invalid:8080", "form.invalid"}, probe), kSourceFormSite);

    EXPECT_THAT(probed, ::testing::ElementsAre(Text("keyword.invalid"), Text("form.invalid")));
    EXPECT_EQ(limit, 1000);
}

TEST(LookupLyric, AsksTheSiteTheSourceNames)
{
    const std::string lyric = "[00:01]歌词\r\n";
    struct Case {
        const char* name;
        int32_t source;
        std::vector<std::string> sites_asked;
        std::string result;
    };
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
    const Case cases[] = {
        {"found", kSourceKeywordSite, {{"歌词", "周", lyric}}, "", {Text(lyric), false}},
        {"nothing found", kSourceKeywordSite, {}, "", {}},
        {"no search page", kSourceKeywordSite, {{"歌词", "周", lyric}}, "search", {Text(), true}},
        {"an error page instead of the lyric", kSourceFormSite, {{"歌词", "周", lyric, "", "", "error"}}, "",
         {Text(), true}},
        {"a lyric cut short", kSourceFormSite, {{"歌词", "周", lyric, "", "", "reset"}}, "", {Text(), true}},
        {"an empty lyric", kSourceFormSite, {{"歌词", "周", ""}}, "", {}},
        {"no site", 3, {{"歌词", "周", lyric}}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_songs(c.songs);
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
    for (const SiteRequest& request : requests) {
        EXPECT_EQ(request.site, requests.front().site);
    }
}

}  // namespace
}  // namespace kevra
