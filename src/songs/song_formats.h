#pragma once
// The song formats a scan takes and the readers of their details: one row per format.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/text.h"
#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// The bytes a format is told by: the first ones after any ID3v2 tag at the file's
// start (some tools put one in front of FLAC and other containers too).
inline constexpr int64_t kFormatStartSize = 512;

struct SongFormat {
    std::string_view name;       // as settings and options name it, in lower case
    std::string_view extension;  // with its dot, in lower case; names match it in any case
    // True when start (kFormatStartSize bytes, or fewer in a short file) begins a file
    // of this format.
    bool (*sniff)(std::string_view start);
    SongDetails (*read)(const ByteSource& bytes);
};

// Every format, "mp3" first.
std::span<const SongFormat> song_formats();

// A choice of formats: bit n stands for song_formats()[n].
using FormatSet = uint32_t;
inline constexpr FormatSet kMp3Only = 1;
FormatSet every_format();

// The set a list names: "all", or names of song_formats() joined by ",", in any letter
// case. An error names the first word that is no format's name.
struct FormatList {
    FormatSet formats = 0;
    Text unknown;  // empty when the list is good
};
FormatList parse_format_list(const Text& list);

// The format whose sniff knows start, or nothing.
const SongFormat* format_of(std::string_view start);

}  // namespace kevra
