#pragma once
// Converting one lyric file's bytes into GBK, for the players of the GBK era, or into
// UTF-8 without a mark, for today's players.

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/lyric_encoding.h"

namespace kevra {

enum class TargetEncoding {
    Gbk,   // characters that GBK lacks in GB18030's forms, so that nothing is lost
    Utf8,  // without a byte order mark
};

enum class ConversionOutcome {
    Converted,     // the bytes were read in their encoding and written in the target's
    Copied,        // the bytes were the target's already and are copied unchanged
    Unrecognized,  // the encoding was not recognized; the bytes are copied unchanged
};

struct ConvertedLyric {
    ConversionOutcome outcome = ConversionOutcome::Unrecognized;
    LyricEncoding source = LyricEncoding::Unrecognized;
    // True when the source began with a byte order mark, which was dropped.
    bool marked = false;
    std::string bytes;
    // For the GBK target: the characters that GBK has no code for, which GB18030 writes
    // in four bytes (or in a two-byte code that GBK reads as another character).
    int32_t beyond_gbk = 0;
};

// The bytes of a lyric file in the target encoding (detect_lyric_encoding tells how
// they are read). Line ends, and every character, stay as they were; only a byte
// order mark is dropped.
ConvertedLyric convert_lyric(std::string_view bytes, TargetEncoding target);

}  // namespace kevra
