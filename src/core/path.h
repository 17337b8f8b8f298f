#pragma once
// The platform's path conventions.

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

}  // namespace kevra
