/*
 * Checks two functions. collect_results takes the singer, song and download lists from the region
 * between a start marker and an end marker of a result page. choose_result picks a result by its
 * 1-based index against a match text, with 0 meaning none.
 */
#include "lookup/keyword_results.h"

#include <gtest/gtest.h>

namespace kevra {
namespace {

// A result row as the site writes it, already decoded.
std::string row(const std::string& singer, const std::string& song, const std::string& id)
{
    // Each row gives a singer link, a song link and a download link, the three things
    // collect_results gathers.
    return "<li><a href=\"/?field=singer&keyword=" + singer + "\"><b>" + singer + "</b></a> <a href=\"/?field=song&keyword=" +
           song + "\"><b>" + song + "</b></a> <a href=\"/download/lrc/" + id + "\">LRC</a></li>";
}

TEST(CollectResults, TakesTheListsFromTheResultRegionAlone)
{
    // The rows with ids 0 and 3 lie outside the markers and must not be collected.
    const Text page(row("outside", "before", "0") + "LRC123歌词结果" + row("周", "歌词", "1") +
                    row("王", "别的歌", "2") + "共2条结果" + row("outside", "after", "3"));

    const KeywordResults results = collect_results(page);

    EXPECT_EQ(results.singers, (TextArray{"周", "王"}));
    EXPECT_EQ(results.songs, (TextArray{"歌词", "别的歌"}));
    EXPECT_EQ(results.downloads, (TextArray{"1", "2"}));
}

TEST(CollectResults, MarkersAreCollectedInAnyLetterCase)
{
    const Text page("LRC123歌词结果<A HREF=\"/?FIELD=SINGER&KEYWORD=a\"><A HREF=\"/DOWNLOAD/LRC/9\">lrc共1条结果");

    const KeywordResults results = collect_results(page);

    EXPECT_EQ(results.singers, (TextArray{"a"}));
    EXPECT_EQ(results.downloads, (TextArray{"9"}));
}

TEST(CollectResults, NoRegionGivesNoResults)
{
    // The last page has its start marker in lower case. Region markers must match exactly, though
    // link markers need not.
    for (const char* page : {"", "LRC123歌词结果 only the start", "only the end 条结果", "lrc123歌词结果 条结果"}) {
        SCOPED_TRACE(page);
        const KeywordResults results = collect_results(Text(row("a", "b", "1") + page + row("a", "b", "1")));
        EXPECT_EQ(results.downloads.size(), 0);
    }
}

TEST(ChooseResult, PrefersBothThenAnySingerThenTheLastSong)
{
    struct Case {
        const char* name;
        TextArray singers;
        TextArray songs;
        int32_t downloads;
        Text match_text;
        int32_t chosen;
    };
    // The cases trace this order: the last result whose singer and song both occur in the match
    // text; else result 1 if any singer occurs; else the last result whose song occurs; else 0.
    // Every case here with a singer or song list shorter than the downloads gives 0.
    const Case cases[] = {
        {"one result matching both", {"周"}, {"歌词"}, 1, "歌词周", 1},
        {"two matching both: the later", {"周", "王", "周"}, {"歌词", "歌词", "歌词"}, 3, "歌词周", 3},
        {"only the third singer matches: the first result", {"王", "李", "周"}, {"a", "b", "c"}, 3, "歌词周", 1},
        {"no singer, songs 2 and 4 match: the last", {"a", "b", "c", "d"}, {"x", "歌词", "y", "歌词"}, 4, "歌词周", 4},
        {"nothing matches", {"a"}, {"b"}, 1, "歌词周", 0},
        {"no results", {}, {}, 0, "歌词周", 0},
        {"an empty singer text matches", {""}, {"x"}, 1, "歌词周", 1},
        {"a text across title and singer matches", {"xy"}, {"q"}, 1, "titlexysinger", 1},
        {"letter case counts", {"ABC"}, {"DEF"}, 1, "abcdef", 0},
        {"a singer list shorter than the downloads", {"周"}, {"x", "歌词"}, 2, "歌词周", 0},
        {"song and singer lists shorter than the downloads", {"周"}, {"歌词"}, 3, "歌词周", 0},
        {"a song list shorter, though a singer matches", {"a", "周"}, {"b"}, 2, "歌词周", 0},
        {"lists longer than the downloads", {"周", "王"}, {"歌词", "歌词"}, 1, "歌词周", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Downloads are "1" to "n", so an index and its download text agree.
        KeywordResults results{c.singers, c.songs, {}};
        for (int32_t i = 1; i <= c.downloads; ++i) {
            results.downloads.append(number_to_text(i));
        }
        EXPECT_EQ(choose_result(results, c.match_text), c.chosen);
    }
}

TEST(ChooseResult, ABareDownloadLinkLeavesTheRegionWithoutAChoice)
{
    // The first row matches, but the second has no singer or song link of its own.
    const Text page("LRC123歌词结果" + row("周", "歌词", "1") + "<li><a href=\"/download/lrc/2\">LRC</a></li>共2条结果");

    // The bare link adds a second download but no singer or song, so the lists fall short and
    // nothing is chosen.
    const KeywordResults results = collect_results(page);

    EXPECT_EQ(results.downloads, (TextArray{"1", "2"}));
    EXPECT_EQ(choose_result(results, "歌词周"), 0);
}

}  // namespace
}  // namespace kevra
