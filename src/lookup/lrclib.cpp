#include "lookup/lrclib.h"

#include "core/product.h"
#include "http/client.h"
#include "lookup/built_in_lrclib.h"
#include "lookup/lrclib_answers.h"
#include "lookup/lrclib_requests.h"

namespace kevra {

namespace {

// No lyric comes near this; a larger body is no answer the service gives.
constexpr int64_t kLargestAnswer = int64_t{4} << 20;

bool answered(const http::Response& response, int32_t status)
{
    return response.outcome == http::Outcome::Answered && response.status == status;
}

}  // namespace

const Text& built_in_lrclib_url()
{
    static const Text url(kBuiltInLrclibUrl);
    return url;
}

Text lrclib_client_name()
{
    return concat_text("Kevra/", kProductVersion, " (+", kProductPage, ")");
}

LyricAnswer lookup_lrclib(const LrclibQuery& song, http::Client& client, const Text& service_url)
{
    if (song.title.empty()) {
        return {};
    }
    const Text headers = concat_text("Lrclib-Client: ", lrclib_client_name(), "\r\n");
    // Without a singer no record can match both names, so the search by title alone is
    // the one question worth asking.
    if (!song.singer.empty()) {
        const http::Response record = client.get(lrclib_get_url(song, service_url), headers, kLargestAnswer);
        if (answered(record, 200)) {
            return lyric_of_record(record.body.view());
        }
        if (!answered(record, 404)) {
            return {.site_failed = true};
        }
    }
    const http::Response found = client.get(lrclib_search_url(song, service_url), headers, kLargestAnswer);
    if (!answered(found, 200)) {
        return {.site_failed = true};
    }
    return lyric_of_search(found.body.view(), song.length_seconds);
}

}  // namespace kevra
