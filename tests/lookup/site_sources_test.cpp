// The two original lyric sites as sources of the source table, over the fake sites.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_lyric_sites.h"
#include "lookup/source_table.h"

namespace kevra {
namespace {

using namespace testing;

// Builds the named source from the source table with only the fake sites set, so every find goes
// to the local fakes.
std::unique_ptr<LyricSource> site_source(const char* name)
{
    SourceSettings settings;
    settings.sites = fake_sites();
    return source_kind(name)->make(settings);
}

// The site of each request the fakes received, in order, to check which fake was asked and how
// often.
std::vector<std::string> sites_asked()
{
    std::vector<std::string> asked;
    for (const SiteRequest& request : received_requests()) {
        asked.push_back(request.site);
    }
    return asked;
}

// For one song the form source makes three requests and the keyword source two. Both must drop the
// spaces in the query before asking. The answer's source and the source's name both carry the
// fake's host, 127.0.0.1.
TEST(SiteSources, AskTheirOwnSiteWithoutSpacesAndNameItsHost)
{
    const std::string lyric = "[00:01]歌词\r\n";
    struct Case {
        const char* source;
        std::vector<std::string> sites_asked;
    };
    const Case cases[] = {
        {"form", {"form", "form", "form"}},
        {"keyword", {"keyword", "keyword"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        load_songs({{"歌词", "周杰伦", lyric}});
        const std::unique_ptr<LyricSource> source = site_source(c.source);

        const LyricAnswer answer = source->find({.title = "歌 词", .singer = " 周 杰伦"});

        EXPECT_EQ(answer, (LyricAnswer{.lyric = Text(lyric), .source = "127.0.0.1"}));
        EXPECT_EQ(source->name().view(), "127.0.0.1");
        EXPECT_EQ(sites_asked(), c.sites_asked);
    }
}

// A closed search step, an error page or a body cut short must give site_failed. A site that
// simply has no such song, or gives an empty lyric, yields the empty default answer instead.
TEST(SiteSources, TellASiteThatFailedFromOneWithoutALyric)
{
    const std::string lyric = "[00:01]歌词\r\n";
    const LyricAnswer found{.lyric = Text(lyric), .source = "127.0.0.1"};
    const LyricAnswer failed{.site_failed = true};
    struct Case {
        const char* name;
        const char* source;
        std::vector<FakeSong> songs;
        std::string failing_step;
        LyricAnswer answer;
    };
    const Case cases[] = {
        {"found", "keyword", {{"歌词", "周", lyric}}, "", found},
        {"nothing found", "keyword", {}, "", {}},
        {"no search page", "keyword", {{"歌词", "周", lyric}}, "search", failed},
        {"an error page instead of the lyric", "form", {{"歌词", "周", lyric, "", "", "error"}}, "", failed},
        {"a lyric cut short", "form", {{"歌词", "周", lyric, "", "", "reset"}}, "", failed},
#if !defined(_WIN32)
        // WinINet hands over a chunked body cut before its last chunk as if it were
        // whole; only libcurl reports it (docs/https.md).
        {"a lyric cut short without a length", "keyword", {{"歌词", "周", lyric, "", "", "chunkreset"}}, "", failed},
#endif
        {"an empty lyric", "form", {{"歌词", "周", ""}}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_songs(c.songs);
        if (!c.failing_step.empty()) {
            // Makes the fake close the connection at the named step, so that page never arrives.
            fail_step(c.failing_step, "close");
        }

        EXPECT_EQ(site_source(c.source)->find({.title = "歌词", .singer = "周"}), c.answer);
    }
}

}  // namespace
}  // namespace kevra
