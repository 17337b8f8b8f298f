#pragma once
// Listing the files of one folder that match a wildcard pattern.

#include <cstdint>

#include "core/text.h"

namespace kevra {

// Appends every file (not folder) of folder whose name matches pattern to list, as
// the folder, its separator and the name when full_paths is true, or as the bare
// name. Sub-folders are not searched; hidden and system files are listed. Returns the
// size of the whole list, including the elements it held before. The window may handle
// waiting input after each file (pump_input).
int32_t enumerate_files(const Text& folder, const Text& pattern, TextArray& list, bool full_paths);

}  // namespace kevra
