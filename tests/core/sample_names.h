#pragma once
// File names that the platform layer must carry to the disk and back unchanged.

#include <string_view>

namespace kevra::testing {

struct SampleName {
    const char* label;
    std::u8string_view utf8;
};

inline constexpr SampleName kSampleNames[] = {
    {"ASCII", u8"song.lrc"},
    {"GBK", u8"歌词.lrc"},
    {"GBK with 0x5C as a second byte", u8"昞.lrc"},
    {"Korean, which GBK lacks", u8"노래.lrc"},
    {"emoji, beyond the first Unicode plane", u8"🎵.lrc"},
};

}  // namespace kevra::testing
