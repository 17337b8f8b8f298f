#pragma once
// The boxes of an MP4 file, walked by offset: each header is read on its own, so that
// a walk passes over the audio and the cover art without reading them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "songs/byte_source.h"

namespace kevra {

// No walk of one file reads more box headers than this. The boxes on the way to the
// names and the length number a few dozen in a song; the bound stops a file of
// millions of empty boxes from costing millions of reads.
inline constexpr int32_t kMp4MostBoxHeaders = 4096;

struct Mp4Box {
    std::string type;  // four bytes, such as "moov" or "\xA9nam"
    int64_t content = 0;  // where the content starts, after the header
    int64_t end = 0;      // where the box ends, never past its parent's end
    bool cut = false;     // true when its size reaches past its parent's end
};

// The boxes in a range of the bytes, one after the other: the top level of a file, or
// a box's content.
class Mp4Boxes {
public:
    // headers_left counts down the headers the whole walk of a file may still read; it
    // is shared by the walks of every box on the way.
    Mp4Boxes(const ByteSource& bytes, int64_t begin, int64_t end, int32_t& headers_left);

    // The next box. A size of 1 means a 64-bit size after the type; 0 means the box
    // takes the rest of the range. A box that reaches past the range's end is cut there
    // and is the range's last, so that the boxes in what is left of a cut file are still
    // read. Nothing
    // once the range ends, the headers run out or a size is smaller than its header.
    std::optional<Mp4Box> next();
    // The next box of the type, or nothing.
    std::optional<Mp4Box> find(std::string_view type);

private:
    const ByteSource& bytes_;
    int64_t at_;
    int64_t end_;
    int32_t& headers_left_;
};

}  // namespace kevra
