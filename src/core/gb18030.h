#pragma once
// What GB18030 adds to code page 936, for a platform whose own conversion knows only
// 936 (the two-byte GBK part): the four-byte form, a lead byte and a digit twice over,
// and the 81 two-byte codes that GB18030 gives characters 936 lacks (936 reads those
// codes as private-use characters, which GB18030 writes in four bytes). Together they
// reach every Unicode character.

#include <optional>
#include <string>
#include <string_view>

namespace kevra::gb18030 {

// The character of the two-byte code at the start of bytes when it is one of those
// 936 lacks, or nothing.
std::optional<char16_t> beyond_936_character(std::string_view bytes);
// Appends the two-byte code of character when it is one of those 936 lacks; false,
// appending nothing, for every other character.
bool append_beyond_936(std::string& out, char32_t character);

// True when bytes begins with a sequence of the four-byte form.
bool starts_four_byte(std::string_view bytes);
// The character of the four-byte sequence at the start of bytes, or nothing when the
// sequence names none.
std::optional<char32_t> four_byte_character(std::string_view bytes);
// Appends the four-byte sequence of character; false, appending nothing, when GB18030
// writes the character in fewer bytes or not at all.
bool append_four_byte(std::string& out, char32_t character);

}  // namespace kevra::gb18030
