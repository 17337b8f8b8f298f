/*
 * Reads a keyword-site search page into three parallel result lists and picks the one result whose
 * lyric to fetch. collect_results fills the lists that choose_result then reads, with results
 * numbered from 1.
 */
#include "lookup/keyword_results.h"

#include "lookup/markers.h"

namespace kevra {

namespace {

bool found_in(const Text& match_text, const TextArray& list, int32_t i)
{
    return find_text(match_text, list.at(i)) > 0;
}

}  // namespace

KeywordResults collect_results(const Text& page)
{
    // Both markers must be present, or the region and every list stay empty.
    const Text region = text_between(page, "LRC123歌词结果", "条结果");
    KeywordResults results;
    collect_between(region, "field=singer&keyword=", "\"><", results.singers);
    collect_between(region, "field=song&keyword=", "\"><", results.songs);
    collect_between(region, "<a href=\"/download/lrc/", "\">LRC", results.downloads);
    return results;
}

int32_t choose_result(const KeywordResults& results, const Text& match_text)
{
    const int32_t n = results.downloads.size();
    // A download link without its singer or song link would pair one result's texts
    // with another result's lyric.
    if (results.singers.size() < n || results.songs.size() < n) {
        return 0;
    }
    int32_t chosen = 0;
    // Later matches overwrite earlier ones, so the last full match wins: for "Song ASinger B",
    // results (Singer B, Song X) and (Singer B, Song A) give 2.
    for (int32_t i = 1; i <= n; ++i) {
        if (found_in(match_text, results.singers, i) && found_in(match_text, results.songs, i)) {
            chosen = i;
        }
    }
    if (chosen > 0) {
        return chosen;
    }
    for (int32_t i = 1; i <= n; ++i) {
        if (found_in(match_text, results.singers, i)) {
            return 1;
        }
    }
    for (int32_t i = 1; i <= n; ++i) {
        if (found_in(match_text, results.songs, i)) {
            chosen = i;
        }
    }
    return chosen;
}

}  // namespace kevra
