#pragma once
// The open lyric service LRCLIB: one song's lyric, asked by title, singer and length.
// A song is first looked up as one record (/api/get); when the service has none, its
// search (/api/search) is asked with the same names and the best of its records taken.
// Timed lyrics are preferred to plain ones, and an instrumental song has no lyric.

#include <cstdint>
#include <optional>

#include "core/text.h"
#include "lookup/lyric_source.h"

namespace kevra {

namespace http {
class Client;
}

// What LRCLIB is asked for one song: title and singer as written (Text in the
// program's code page, trimmed, runs of white space one space) and the song's length
// when it is known.
struct LrclibQuery {
    Text title;
    Text singer;
    std::optional<int32_t> length_seconds;
};

// The service's address when no setting names another: the build's KEVRA_LRCLIB_URL,
// "https://lrclib.net" unless the build says otherwise.
const Text& built_in_lrclib_url();

// Asks the LRCLIB service at service_url ("https://host[:port]" or "http://...", a
// trailing "/" allowed, a path in front of "/api" too) for song's lyric through
// client, which should name itself with lrclib_client_name(). The lyric is the UTF-8
// text exactly as the service gave it; site_failed when an answer was not one the
// service gives (another status, JSON that does not read as its records, a body over
// 4 MiB, a TLS failure, no answer at all); instrumental when the service said so. A
// song without a title is not asked about and has no lyric.
LyricAnswer lookup_lrclib(const LrclibQuery& song, http::Client& client, const Text& service_url);

// What the program calls itself to the service, in its User-Agent and Lrclib-Client
// header lines: "Kevra/" + version + " (+" + product page + ")".
Text lrclib_client_name();

}  // namespace kevra
