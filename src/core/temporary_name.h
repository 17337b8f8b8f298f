#pragma once
// Names for temporary files that are to replace another file by a rename.

#include "core/text.h"

namespace kevra {

// A new random name in the folder of path, so that a rename onto path stays within
// one file system. Each call gives another name; the caller creates the file only
// when no file of that name exists and tries again otherwise.
Text temporary_name_beside(const Text& path);

// The wildcard pattern that every name temporary_name_beside gives matches, so that
// what a stopped program left behind can be found and removed.
inline constexpr char kTemporaryNamePattern[] = ".kevra-*.tmp";

}  // namespace kevra
