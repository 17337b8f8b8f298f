#pragma once
// The platform's half of os_text.h: the conversions of texts that hold more than
// ASCII. os_text.cpp copies pure ASCII itself and calls these only for the rest.

#include <string>
#include <string_view>

namespace kevra::native_text {

std::string to_utf8(std::string_view text);
std::string from_utf8(std::string_view utf8);
std::u16string to_utf16(std::string_view text);
std::string from_utf16(std::u16string_view utf16);

}  // namespace kevra::native_text
