#pragma once
// Creating the output folder together with its missing parent folders.

#include <cstdint>

#include "core/text.h"

namespace kevra {

inline constexpr int32_t kFolderPathFailed = -1;
inline constexpr int32_t kFolderPathExisted = 0;
inline constexpr int32_t kFolderPathCreated = 1;

// Creates the folder path level by level: the path is cut at each separator, and
// level k is the first piece joined with the next k pieces. The first piece (a drive,
// the empty piece before an absolute path's "/", or a relative path's first folder)
// is never tested and never created. One trailing separator is ignored.
//
// Returns kFolderPathFailed for an empty or blank path and when a level cannot be
// created, kFolderPathExisted when the folder exists, and kFolderPathCreated
// otherwise (also when there was no level to create).
//
// When a level cannot be created after some level was found existing, the levels this
// call created below the deepest existing one are removed again, deepest first, each
// only while it is empty. Nothing that existed before the call is ever removed, and
// levels created before any existing level was met stay.
int32_t create_folder_path(const Text& path);

}  // namespace kevra
