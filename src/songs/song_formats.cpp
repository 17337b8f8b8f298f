/*
 * Lists the known formats in one fixed table, where a row's index is that format's bit in a
 * FormatSet, so reordering rows changes which bit means which format. parse_format_list maps
 * comma-separated names to those bits. format_of tries each row's sniff in table order and returns
 * the first that matches.
 */
#include "songs/song_formats.h"

#include <array>

#include "songs/ape/ape_details.h"
#include "songs/asf/wma_details.h"
#include "songs/flac/flac_details.h"
#include "songs/mp3/mp3_details.h"
#include "songs/mp4/m4a_details.h"
#include "songs/ogg/opus_details.h"
#include "songs/ogg/vorbis_details.h"
#include "songs/riff/wav_details.h"

namespace kevra {

namespace {

constexpr std::array kFormats{
    SongFormat{"mp3", ".mp3", is_mp3, read_mp3},
    SongFormat{"flac", ".flac", is_flac, read_flac},
    SongFormat{"m4a", ".m4a", is_m4a, read_m4a},
    SongFormat{"ogg", ".ogg", is_ogg_vorbis, read_ogg_vorbis},
    SongFormat{"opus", ".opus", is_ogg_opus, read_ogg_opus},
    SongFormat{"wav", ".wav", is_wav, read_wav},
    SongFormat{"wma", ".wma", is_wma, read_wma},
    SongFormat{"ape", ".ape", is_ape, read_ape},
};
static_assert(kFormats.size() <= 32, "a FormatSet holds a bit per format");

}  // namespace

std::span<const SongFormat> song_formats()
{
    return kFormats;
}

FormatSet every_format()
{
    // With eight rows this is (1 << 8) - 1 = 255, which sets bits 0 through 7.
    return (FormatSet{1} << kFormats.size()) - 1;
}

FormatList parse_format_list(const Text& list)
{
    // The "all" check is on the whole list, untrimmed, so " all" reaches the word loop and is
    // reported as unknown.
    if (to_lower(list) == Text("all")) {
        return {every_format(), {}};
    }
    FormatList result;
    const TextArray words = split_text(list, ",");
    for (int32_t n = 1; n <= array_size(words); ++n) {
        const Text word = trim_both(words.at(n));
        const Text name = to_lower(word);
        std::size_t row = 0;
        while (row < kFormats.size() && std::string_view(name) != kFormats[row].name) {
            ++row;
        }
        if (row == kFormats.size()) {
            // An empty word is reported as a pair of quotes, so the error still names something.
            return {0, word.empty() ? Text("\"\"") : word};
        }
        result.formats |= FormatSet{1} << row;
    }
    return result;
}

const SongFormat* format_of(std::string_view start)
{
    for (const SongFormat& format : kFormats) {
        if (format.sniff(start)) {
            return &format;
        }
    }
    return nullptr;
}

}  // namespace kevra
