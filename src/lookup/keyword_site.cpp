#include "lookup/keyword_site.h"

#include <algorithm>

#include "lookup/code_page.h"
#include "lookup/keyword_results.h"
#include "lookup/lyric_sites.h"

namespace kevra {

namespace {

constexpr char kNothingFound[] = "没有找到相关歌词";

Text search(const Text& base, const Text& keyword, SiteRequests& requests)
{
    return decode_page(requests.get(concat_text(base, "/?keyword=", keyword, "&field=all")));
}

bool says_nothing_found(const Text& page)
{
    return find_text(page, kNothingFound) > 0;
}

// The search page for title and singer: title and singer together, then the title
// alone, then the singer alone, each only while the site says it found nothing.
Text search_page(const Text& base, const Text& title, const Text& singer, SiteRequests& requests)
{
    if (trim_both(singer).empty()) {
        return search(base, encode_keyword(title), requests);
    }
    Text page = search(base, concat_text(encode_keyword(title), "+", encode_keyword(singer)), requests);
    if (says_nothing_found(page)) {
        page = search(base, encode_keyword(title), requests);
    }
    if (says_nothing_found(page)) {
        page = search(base, encode_keyword(singer), requests);
    }
    return page;
}

// A download id comes from the page and becomes the last part of the download path;
// one that would reach another path, host or query of the site's choosing is not used.
bool is_plain_download_id(const Text& id)
{
    return std::ranges::none_of(id.view(), [](char c) {
        return c == ' ' || is_control_byte(c) || c == '/' || c == '?' || c == '#' || c == '@' || c == '\\';
    });
}

}  // namespace

Text keyword_site_lookup(const Text& title, const Text& singer, const Text& site, SiteRequests& requests)
{
    const Text base = site_base(site);
    const Text page = search_page(base, title, singer, requests);
    if (says_nothing_found(page)) {
        return {};
    }
    const KeywordResults results = collect_results(page);
    const int32_t chosen = choose_result(results, concat_text(title, singer));
    if (chosen == 0 || !is_plain_download_id(results.downloads.at(chosen))) {
        return {};
    }
    return requests.get(concat_text(base, "/download/lrc/", results.downloads.at(chosen)));
}

}  // namespace kevra
