/*
 * Linux path conventions: the slash separates folders, and "*" matches every entry.
 */
#include "core/path.h"

namespace kevra {

const char kPathSeparator[] = "/";
const char* const kAllEntriesPattern = "*";

}  // namespace kevra
