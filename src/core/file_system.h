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

}  // namespace kevra::disk
