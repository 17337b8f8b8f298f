#pragma once
// The properties the song format readers keep for any bytes: names without zero or
// control bytes, trimmed, with no run of white space; a length no longer than the
// file's bytes could hold; and, for the readers that promise it, a lyric without zero
// bytes (a Vorbis comment's lyric is passed on as the tag holds it).

#include <cstdint>
#include <string>

#include "check.h"
#include "core/text_spacing.h"
#include "songs/song_details.h"

namespace kevra::fuzz {

inline void check_name(const Text& name)
{
    check(name.view().find('\0') == std::string_view::npos, "a name holds no zero byte");
    check(!holds_control_byte(name.view()), "a name holds no control byte");
    check(collapse_white_space(name) == name, "a name is trimmed, its white space runs one space");
}

// most_seconds: what the file's bytes last at its format's lowest rate.
inline void check_names_and_length(const SongDetails& details, int64_t most_seconds)
{
    check_name(details.title);
    check_name(details.singer);
    check(!details.length_seconds || (*details.length_seconds >= 0 && *details.length_seconds <= most_seconds),
          "the length is one the file's bytes can hold");
}

inline void check_lyric(const SongDetails& details)
{
    check(details.lyric.find('\0') == std::string::npos, "the lyric holds no zero byte");
}

}  // namespace kevra::fuzz
