#pragma once
// The bytes after which a file name begins in a path.

namespace kevra {

// The separator, and on Windows also "/" and a drive's colon.
bool is_name_mark(unsigned char byte);

}  // namespace kevra
