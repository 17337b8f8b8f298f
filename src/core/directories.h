#pragma once
// Directory operations on paths in the platform's form (the separator of path.h).

#include "core/text.h"

namespace kevra {

// True for a folder whose entries can be listed; false for an empty path.
bool is_readable_folder(const Text& path);
// Creates one directory whose parent exists; false also when it already exists.
bool create_directory(const Text& path);
// Removes the directory with everything in it, skipping entries whose name begins
// with "." (so a folder holding such an entry is not removed). Refuses an empty path
// and a drive root ("C:", "C:\", and "/" on Linux). True when the directory itself was
// removed.
bool delete_directory(const Text& path);

}  // namespace kevra
