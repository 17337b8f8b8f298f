#include "lookup/form_site.h"

#include <algorithm>

#include "lookup/lyric_sites.h"

namespace kevra {

namespace {

// The search result table ends each row with these 34 spaces and "</TR>", and a
// result's link starts with 3 spaces and "<a href=\"".
constexpr char kRowEnd[] = "                                  </TR>";
constexpr char kLinkStart[] = "   <a href=\"";
constexpr char kQuote[] = "\"";
constexpr char kIdField[] = "id_gc";

// The site reads its forms as code page 936 bytes, so a value goes out as it stands,
// but for the four bytes that would change the form itself: a "&" or "=" inside a
// title would start a field of its own, "+" would arrive as a space and "%" would
// start an escape.
Text form_value(const Text& value)
{
    std::string escaped;
    for (const char c : value.view()) {
        switch (c) {
        case '%':
            escaped += "%25";
            break;
        case '&':
            escaped += "%26";
            break;
        case '=':
            escaped += "%3D";
            break;
        case '+':
            escaped += "%2B";
            break;
        default:
            escaped += c;
        }
    }
    return Text(std::move(escaped));
}

// Element i of the pieces of t between delimiter's occurrences, or the empty text when
// there are fewer than i pieces.
Text piece(const Text& t, const Text& delimiter, int32_t i)
{
    const TextArray pieces = split_text(t, delimiter);
    return i <= pieces.size() ? pieces.at(i) : Text();
}

// The link of the first result: the first link of the row after the table's first row
// end; empty when the page has no such row or link.
Text first_result_link(const Text& search_page)
{
    const TextArray rows = split_text(search_page, kRowEnd);
    if (rows.size() < 2) {
        return {};
    }
    const TextArray links = split_text(rows.at(2), kLinkStart);
    if (links.size() < 2) {
        return {};
    }
    return piece(links.at(2), kQuote, 1);
}

// The value of the song page's id field: the third quote-separated piece after its name.
Text lyric_id(const Text& song_page)
{
    return piece(piece(song_page, kIdField, 2), kQuote, 3);
}

// A lyric id comes from the page and goes out in the download form; one that holds a
// control byte is not used, so no page can make the lookup send one.
bool is_plain_lyric_id(const Text& id)
{
    return std::ranges::none_of(id.view(), is_control_byte);
}

}  // namespace

Text form_site_lookup(const Text& title, const Text& singer, const Text& site, SiteRequests& requests)
{
    const Text base = site_base(site);
    Text form = concat_text("gm=", form_value(title));
    if (compare_text(singer, Text()) != 0) {
        form = concat_text(form, "&gs=", form_value(singer));
    }
    // The link comes from the page; it is followed only as a path of this same site.
    const Text link = first_result_link(requests.post(concat_text(base, "/souge1.asp"), form));
    if (!is_site_path(link)) {
        return {};
    }
    const Text id = lyric_id(requests.get(concat_text(base, link)));
    if (id.empty() || !is_plain_lyric_id(id)) {
        return {};
    }
    return requests.post(concat_text(base, "/downlrc.asp"), concat_text("id_gc=", form_value(id)));
}

}  // namespace kevra
