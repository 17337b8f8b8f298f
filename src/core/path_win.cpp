/*
 * Windows path conventions: the separator, the wildcard, and the bytes after which names begin.
 */
#include "core/path.h"

namespace kevra {

const char kPathSeparator[] = "\\";
const char* const kAllEntriesPattern = "*.*";

bool is_name_mark(unsigned char byte)
{
    return byte == '\\' || byte == '/' || byte == ':';
}

}  // namespace kevra
