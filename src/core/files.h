#pragma once
// File numbers: small non-zero integers that name an open disk file or an in-memory
// stream; 0 names nothing. Every operation accepts either kind, and one given a number
// that is not open returns its failure result instead of failing.

#include <cstdint>

#include "core/bytes.h"
#include "core/text.h"

namespace kevra {

using FileNumber = int32_t;

inline constexpr int32_t kAccessRead = 1;
inline constexpr int32_t kShareReadWrite = 1;
inline constexpr int32_t kSeekFromStart = 1;

// Opens an existing file for reading while other programs may read and write it. That
// is the only access and sharing the system uses, so access and sharing are not read.
// 0 for an empty path or any failure.
FileNumber open_file(const Text& path, [[maybe_unused]] int32_t access = kAccessRead,
                     [[maybe_unused]] int32_t sharing = kShareReadWrite);
// Current length in bytes; -1 for a number that is not open.
int64_t file_length(FileNumber f);
// Moves to offset bytes from the start (base 1 only). A target before the start
// fails and keeps the position.
bool file_seek(FileNumber f, int32_t base, int64_t offset);
// Up to n bytes from the current position; empty at the end, for n <= 0, for a number
// that is not open, and after a read error (which moves the position to the end).
ByteSet file_read_bytes(FileNumber f, int32_t n);
void close_file(FileNumber f);

// Writes b as the whole content of path. An existing file is replaced only once the
// new content is completely on disk, so a failed write leaves the old file whole.
// False for an empty path and whenever the file cannot be created, written or closed.
bool write_file(const Text& path, const ByteSet& b);

FileNumber open_memory_stream();
bool stream_write_bytes(FileNumber f, const ByteSet& b);
bool stream_write_text(FileNumber f, const Text& t);
bool stream_rewind(FileNumber f);
// True at the end of the stream, and for a number that is not open. The second
// argument is reserved: no caller needs it, and it is not read.
bool stream_at_end(FileNumber f, [[maybe_unused]] bool reserved = false);
// One line from the current position, ended by a line feed (consumed) or a zero byte
// or 0x1A starting a character (not consumed), without one carriage return before
// the line feed. Character-aware.
Text stream_read_line(FileNumber f);

}  // namespace kevra
