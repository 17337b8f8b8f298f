#pragma once
// What a song file's tags and audio tell about the song, whatever its format.

#include <cstdint>
#include <optional>
#include <string>

#include "core/text.h"
#include "songs/byte_source.h"

namespace kevra {

struct SongDetails {
    // Each the first value of its field, as written: trimmed, every run of white space
    // one space, in the program's code page (characters beyond GBK in their GB18030
    // form).
    Text title;
    Text singer;
    // True when the file holds a tag of its format, even one without names.
    bool tag_found = false;
    // The playing time in whole seconds, when the audio shows it; never more than the
    // file's bytes can hold at its format's lowest rate.
    std::optional<int32_t> length_seconds;
    // The lyric the song carries in its tag, in UTF-8 as the tag holds it (UTF-16
    // turned into UTF-8); empty when it carries none.
    std::string lyric;

    friend bool operator==(const SongDetails&, const SongDetails&) = default;
};

// The details of the song in bytes: its format is told by its first bytes (past an
// ID3v2 tag at the start), not by its name, and a file of no format known is read as
// an MP3 file (an ID3v2 or ID3v1 tag, else nothing). Damaged bytes give what can be
// read of them.
SongDetails read_song_details(const ByteSource& bytes);
// The same for the song at path, which is open no longer than the call; a file that
// cannot be opened gives empty details.
SongDetails read_song_details(const Text& path);

}  // namespace kevra
