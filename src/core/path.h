#pragma once
// The platform's path conventions.

#include <cstddef>
#include <string_view>

#include "core/text.h"

namespace kevra {

// "\" on Windows, "/" on Linux.
extern const char kPathSeparator[];
// The wildcard name that matches every entry of a folder ("*.*" on Windows, "*" on Linux).
extern const char* const kAllEntriesPattern;

// True when the last character of path is the separator. Character-aware: a GBK
// character whose second byte is 0x5C does not end a Windows folder, since taking it
// for a separator would search, create and write in the wrong folder.
bool ends_with_separator(const Text& path);
// path followed by the separator unless it already ends with one; the empty path
// gives the separator alone.
Text with_trailing_separator(const Text& path);

// True for a byte after which a file name may begin: the separator, and on Windows
// also "/" and a drive's colon, which the system's own path functions accept there.
bool is_name_mark(unsigned char byte);
// The offset of path's file name: the byte after the last name mark that a name
// follows, or 0 when there is none. A mark followed by another mark or by nothing
// starts no name: the name of the Windows path "D:\a\" is "a\", separator included.
// Character-aware like ends_with_separator.
std::size_t file_name_offset(std::string_view path);

}  // namespace kevra
