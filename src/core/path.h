#pragma once
// The platform's path conventions.

#include "core/text.h"

namespace kevra {

// "\" on Windows, "/" on Linux.
extern const char kPathSeparator;
// The wildcard name that matches every entry of a folder ("*.*" on Windows, "*" on Linux).
extern const char* const kAllEntriesPattern;

// True when the last byte of path is the separator. On Windows this looks at the last
// byte only, as the system does, even when that byte ends a two-byte character.
bool ends_with_separator(const Text& path);

}  // namespace kevra
