#pragma once
// Reading LRCLIB's answers and choosing the lyric in them. A record is a JSON object
// whose "instrumental" is a boolean, whose "syncedLyrics" and "plainLyrics" are strings
// or null and whose "duration" is a number or null (a missing field counts as false or
// null). An answer that is not JSON, or holds a record with a field of another type,
// is not one the service gives: site_failed, and no lyric from any of its records.

#include <cstdint>
#include <optional>
#include <string_view>

#include "lookup/lyric_source.h"

namespace kevra {

// The lyric of the one record that /api/get answered with: none for an instrumental
// song (instrumental), else its non-empty syncedLyrics, else its non-empty
// plainLyrics, else none.
LyricAnswer lyric_of_record(std::string_view body);

// The lyric among the records that /api/search answered with (a JSON array). Only
// records within 2 seconds of length_seconds count, all of them when it is not known.
// The first that is not instrumental and has non-empty syncedLyrics gives its lyric;
// without one, the first with non-empty plainLyrics; without one, none.
LyricAnswer lyric_of_search(std::string_view body, std::optional<int32_t> length_seconds);

}  // namespace kevra
