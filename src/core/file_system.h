#pragma once
// The platform's single steps on folders and files, on which directories.cpp builds.

#include "core/text.h"

namespace kevra::disk {

// Creates one folder whose parent exists; false when it exists already.
bool make_directory(const Text& path);
// Removes a file, or a link itself, whatever it leads to.
bool remove_file(const Text& path);
// Removes an empty folder.
bool remove_empty_directory(const Text& path);
// True when both paths lead to one and the same file or folder, however each is
// spelt (another case on Windows, a link, "." or ".." levels); false when either
// cannot be reached.
bool same_file(const Text& a, const Text& b);

}  // namespace kevra::disk
