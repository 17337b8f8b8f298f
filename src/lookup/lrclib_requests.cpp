#include "lookup/lrclib_requests.h"

#include "core/os_text.h"
#include "lookup/code_page.h"
#include "lookup/lrclib.h"

namespace kevra {

namespace {

// The service's address without the "/" at its end, so that "/api/..." follows it once.
Text service_base(const Text& service_url)
{
    std::string_view base = service_url.view();
    while (base.ends_with('/')) {
        base.remove_suffix(1);
    }
    return Text(base);
}

// A name as a query value: its UTF-8 form, percent-encoded. The conversion is the one
// of the program's file names (GB18030), so a name that a tag gave in characters
// beyond GBK goes out as it was written.
Text query_value(const Text& name)
{
    return percent_encode(text_to_utf8(name));
}

}  // namespace

Text lrclib_get_url(const LrclibQuery& song, const Text& service_url)
{
    Text url = concat_text(service_base(service_url), "/api/get?track_name=", query_value(song.title),
                           "&artist_name=", query_value(song.singer));
    const std::optional<int32_t> length = song.length_seconds;
    if (length && *length >= kLrclibShortestLength && *length <= kLrclibLongestLength) {
        url = concat_text(url, "&duration=", number_to_text(*length));
    }
    return url;
}

Text lrclib_search_url(const LrclibQuery& song, const Text& service_url)
{
    if (song.singer.empty()) {
        return concat_text(service_base(service_url), "/api/search?q=", query_value(song.title));
    }
    return concat_text(service_base(service_url), "/api/search?track_name=", query_value(song.title),
                       "&artist_name=", query_value(song.singer));
}

}  // namespace kevra
