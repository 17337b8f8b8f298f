#pragma once
// Conversion of Text at the operating system's boundary. File names, captions and
// command lines leave as UTF-16 (Windows) or UTF-8 (Linux) and come back as Text. The
// conversion is GB18030, which equals GBK on every GBK character and writes every
// other Unicode character in four bytes, so no name is lost on its way in or out.
// (Linux converts with ICU's gb18030 converter; Windows builds the conversion from
// code page 936 and what GB18030 adds to it, and writes the euro sign as 936 does,
// in the one byte 0x80.)
//
// No conversion fails as a whole; what cannot be converted is replaced and the rest
// converts. Text bytes that are not GB18030 become "?" each (Windows reads them as
// code page 936 does, which may take the byte after a stray lead byte along). Every
// Unicode character but the surrogates has a code; UTF-8 or UTF-16 that is not valid
// (a broken sequence, a lone surrogate) becomes U+FFFD, which Text holds in four
// bytes, once for each broken piece.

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
