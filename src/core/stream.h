#pragma once
// What a file number names: an open disk file or a memory stream, each with a
// current position that reads and writes start at and move past.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/text.h"

namespace kevra {

class Stream {
public:
    virtual ~Stream() = default;

    // The length in bytes, or -1 when the system cannot tell it.
    virtual int64_t length() const = 0;
    int64_t position() const { return position_; }
    // Moves the position to offset (not negative), also beyond the end.
    virtual bool seek(int64_t offset) = 0;
    // Up to size bytes from the position, moving past them; valid until the next call
    // on this stream. Empty at the end, and after a read error, which moves the
    // position to the end.
    virtual std::string_view read(int64_t size) = 0;
    // Writes bytes at the position; false when the stream cannot be written.
    virtual bool write(std::string_view bytes) = 0;

protected:
    int64_t position_ = 0;
};

// An existing disk file, open for reading while others may read and write it; null
// when it cannot be opened.
std::unique_ptr<Stream> open_disk_stream(const Text& path);
// A new, empty memory stream.
std::unique_ptr<Stream> new_memory_stream();

}  // namespace kevra
