#pragma once
// The lyric of an ID3v2 lyric frame: unsynchronised (USLT, ULT in version 2.2) as it
// is written, synchronised (SYLT, SLT) as the lines of an LRC file.

#include <string>
#include <string_view>

namespace kevra {

// The text of a USLT frame's content (encoding byte, three-byte language, a description
// ended by its zero, then the text) in UTF-8, as id3v2_string_utf8 converts it; empty
// when the content is too short or its encoding unknown.
std::string unsynchronised_lyric(std::string_view content);

// The lines of a SYLT frame's content (encoding byte, language, time stamp format,
// content type, a description ended by its zero, then entries of a text ended by its
// zero and a 32-bit big-endian time stamp) as LRC: "[mm:ss.xx]text\n" for each entry
// in the frame's order, minutes of at least two digits, hundredths truncated. Each
// entry is one line: line breaks at the ends of its text (which some writers put
// before every line) are dropped, and any inside it become spaces. Empty for stamps
// that are not milliseconds (MPEG frame counts would need the audio to be timed), when
// no entry holds text, and for content too short or of an unknown encoding. An entry
// cut before its time stamp ends the lines.
std::string synchronised_lyric(std::string_view content);

}  // namespace kevra
