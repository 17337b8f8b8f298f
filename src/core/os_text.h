#pragma once
// Conversion of Text at the operating system's boundary. File names, captions and
// command lines leave as UTF-16 (Windows) or UTF-8 (Linux) and come back as Text. The
// conversion goes through GB18030, which equals GBK on every GBK character and maps
// every other Unicode character too, so no name is lost on its way in or out.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/text.h"

namespace kevra {

std::string text_to_utf8(const Text& t);
Text utf8_to_text(std::string_view utf8);
std::u16string text_to_utf16(const Text& t);
Text utf16_to_text(std::u16string_view utf16);
// The same conversion for the standard library's file system paths.
std::filesystem::path text_to_path(const Text& t);
Text path_to_text(const std::filesystem::path& path);

}  // namespace kevra
