#pragma once
// The ID3v2 tag (versions 2.2, 2.3 and 2.4) at the start of an MP3 file, or in a
// chunk of a WAV file.

#include <cstdint>
#include <optional>
#include <string_view>

#include "songs/byte_source.h"
#include "songs/id3/tag_texts.h"

namespace kevra {

inline constexpr int32_t kId3v2HeaderSize = 10;
// No more of a tag than this is read after its header: the names come in the first
// few hundred bytes, and pictures or padding may follow for megabytes.
inline constexpr int32_t kId3v2MostBodyRead = 1 << 20;

struct Id3v2Header {
    int32_t major_version = 0;  // 2, 3 or 4
    // The bytes the whole tag takes at the start of the file: header, body and, in
    // version 2.4, a footer. The size field may claim more than the file holds.
    int64_t tag_size = 0;
};

// The header at the start of file_start, or nothing when no ID3v2 tag of a version this
// reader knows begins there.
std::optional<Id3v2Header> id3v2_header(std::string_view file_start);

// Where the bytes after an ID3v2 tag at the start of the file begin (at most the file's
// end), or 0 when none begins it: where a song's container begins, as some tools put
// such a tag in front of any format. Reads the tag's header only.
int64_t id3v2_tag_end(const ByteSource& bytes);

// The title (TIT2, TT2), singer (TPE1, TP1, else TPE2, TP2 when that is empty), album
// (TALB, TAL) and lyric (the first USLT, ULT, else the first SYLT, SLT timed in
// milliseconds, as LRC lines; see id3v2_lyric.h) of the tag at the start of file_start,
// which holds the file's first bytes: the whole tag, or at least its first
// kId3v2HeaderSize + kId3v2MostBodyRead bytes. Reads nothing outside file_start nor past
// that limit or the tag's end; frames that are compressed, encrypted or cut off are
// left out, and so are empty names and lyrics. Empty texts when there is no tag.
TagTexts id3v2_texts(std::string_view file_start);

}  // namespace kevra
