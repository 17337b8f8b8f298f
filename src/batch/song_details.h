#pragma once
// What a song file's tags and audio tell about the song.

#include <cstdint>
#include <optional>

#include "core/text.h"

namespace kevra {

// The tag a name was taken from.
enum class TagKind {
    None,   // neither tag gave it
    Id3v2,  // the ID3v2 tag at the start of the file
    Id3v1,  // the ID3v1 tag in the last 128 bytes
};

struct SongDetails {
    // Each as written: trimmed, every run of white space one space. Taken from the
    // ID3v2 tag when it is not empty there, else from the ID3v1 tag.
    Text title;
    Text singer;
    Text album;
    TagKind title_from = TagKind::None;
    TagKind singer_from = TagKind::None;
    TagKind album_from = TagKind::None;
    // True when the file holds an ID3v2 or an ID3v1 tag, even one without names.
    bool tag_found = false;
    // The playing time in whole seconds, when the audio shows it.
    std::optional<int32_t> length_seconds;

    friend bool operator==(const SongDetails&, const SongDetails&) = default;
};

// The details of the song at path: it reads the file's first bytes (the ID3v2 tag, at
// most 1 MiB of it, and the first audio frame, looked for in the 64 KiB after the tag)
// and its last 160 bytes (the ID3v1 tag and an APE tag's footer before it), and holds
// the file open no longer than that. A file that cannot be opened gives empty details.
SongDetails read_song_details(const Text& path);

}  // namespace kevra
