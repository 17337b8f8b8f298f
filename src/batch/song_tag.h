#pragma once
// The ID3v1 tag in the last 128 bytes of an MP3 file.

#include "core/text.h"

namespace kevra {

// The five text fields of an ID3v1 tag, each cut at its first zero byte and with
// every space (ASCII and full-width) removed. A new record has five empty fields.
struct SongTag {
    Text title;
    Text artist;
    Text album;
    Text year;
    Text comment;

    friend bool operator==(const SongTag&, const SongTag&) = default;
};

// Reads the tag of the song at path into tag and returns true. Returns false, and
// leaves tag exactly as it was, when the file cannot be opened or its last 128 bytes
// (the whole file, when it is shorter) do not begin with "TAG" in any letter case.
bool read_song_tag(const Text& path, SongTag& tag);

}  // namespace kevra
