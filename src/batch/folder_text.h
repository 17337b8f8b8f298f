#pragma once
// Folder paths as the run joins names to them.

#include "core/text.h"

namespace kevra {

// True when the folder's last character is the platform's separator. Character-aware:
// a GBK character whose second byte is 0x5C does not end a Windows folder, since
// taking it for a separator would search, create and write in the wrong folder.
bool ends_with_separator_character(const Text& folder);
// The folder followed by the separator unless it already ends with one; the empty
// folder gives the separator alone.
Text with_trailing_separator(const Text& folder);

}  // namespace kevra
