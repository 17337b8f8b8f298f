#pragma once
// GB18030's four-byte form, for a platform whose own conversion knows only code page
// 936 (the two-byte GBK part). Together they reach every Unicode character: what 936
// lacks is written in four bytes, a lead byte and a digit twice over.

#include <optional>
#include <string>
#include <string_view>

namespace kevra::gb18030 {

// True when bytes begins with a sequence of the four-byte form.
bool starts_four_byte(std::string_view bytes);
// The character of the four-byte sequence at the start of bytes, or nothing when the
// sequence names none.
std::optional<char32_t> four_byte_character(std::string_view bytes);
// Appends the four-byte sequence of character; false, appending nothing, when GB18030
// writes the character in fewer bytes or not at all.
bool append_four_byte(std::string& out, char32_t character);

}  // namespace kevra::gb18030
