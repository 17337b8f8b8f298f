#pragma once
// The platform's disk files, behind the file numbers of files.h.

#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace kevra::disk {

// A platform file handle; kNoHandle when nothing is open.
using Handle = intptr_t;
inline constexpr Handle kNoHandle = -1;

struct OpenedFile {
    Handle handle = kNoHandle;
    // The length when it was opened, which the platform learns on the way anyway.
    int64_t length = -1;
};

// Opens an existing file (not a folder) for reading, sharing read and write with other
// programs; handle is kNoHandle when it cannot be opened.
OpenedFile open_for_reading(const Text& path);
// The file's length in bytes, or -1.
int64_t length(Handle handle);
// Reads up to size bytes from an absolute offset, leaving no position behind: the
// caller keeps the position, so a seek costs no system call. The count read (0 at the
// end), or -1 on a read error.
int64_t read_at(Handle handle, int64_t offset, void* buffer, int32_t size);
void close(Handle handle);

// Writes bytes as the whole new content of path through a temporary file in the same
// folder that then replaces path, so path is never left half-written. Holds the
// temporary file unshared while writing, and removes it when anything fails.
bool replace_contents(const Text& path, std::string_view bytes);

}  // namespace kevra::disk
