#pragma once
// The addresses that LRCLIB is asked with. Names go out as UTF-8, every byte but the
// ASCII letters and digits percent-encoded, so that no name can add a parameter or
// break the request line.

#include "core/text.h"

namespace kevra {

struct LrclibQuery;

// The lengths /api/get accepts; the service answers 400 to any other.
inline constexpr int32_t kLrclibShortestLength = 1;
inline constexpr int32_t kLrclibLongestLength = 3600;

// service_url + "/api/get?track_name=T&artist_name=A", then "&duration=S" when the
// song's length is known and within the lengths above.
Text lrclib_get_url(const LrclibQuery& song, const Text& service_url);

// service_url + "/api/search?track_name=T&artist_name=A", or "?q=T" when the singer is
// empty.
Text lrclib_search_url(const LrclibQuery& song, const Text& service_url);

}  // namespace kevra
