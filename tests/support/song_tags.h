#pragma once
// Song files for tests: a few bytes of "audio" and an ID3v1 tag at the end.

#include <string>
#include <string_view>

namespace kevra::testing {

// A song file's bytes whose last 128 bytes are an ID3v1 tag with this title and artist
// (GBK bytes), each padded with zero bytes to its 30 bytes.
inline std::string tagged_song(std::string_view title, std::string_view artist)
{
    std::string bytes = "ID3-less audio frames";
    bytes += "TAG";
    for (const auto& [field, size] : {std::pair{title, 30}, {artist, 30}, {std::string_view(), 30},
                                      {std::string_view(), 4}, {std::string_view(), 30}}) {
        std::string padded(field);
        padded.resize(size, '\0');
        bytes += padded;
    }
    bytes += '\x0c';
    return bytes;
}

}  // namespace kevra::testing
