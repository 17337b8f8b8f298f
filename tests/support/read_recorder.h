#pragma once
// A byte source for tests and fuzz targets that remembers each read, so that they can
// tell which bytes a format reader looked at.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "songs/byte_source.h"

namespace kevra::testing {

class ReadRecorder final : public ByteSource {
public:
    struct Read {
        int64_t offset;
        int64_t length;  // as asked
        int64_t given;   // the bytes handed over, which the end of the bytes may cut short
    };

    explicit ReadRecorder(std::string_view bytes) : bytes_(bytes) {}
    int64_t size() const override { return bytes_.size(); }
    std::string read(int64_t offset, int64_t length) const override
    {
        std::string bytes = bytes_.read(offset, length);
        reads_.push_back({offset, length, static_cast<int64_t>(bytes.size())});
        return bytes;
    }
    const std::vector<Read>& reads() const { return reads_; }

private:
    MemoryBytes bytes_;
    mutable std::vector<Read> reads_;
};

// True when the read takes any of the size bytes from start on.
inline bool overlaps(const ReadRecorder::Read& read, int64_t start, int64_t size)
{
    return read.offset < start + size && read.offset + read.length > start;
}

// True when some read asks for at least one of the size bytes from start on.
inline bool any_read_overlaps(const ReadRecorder& recorder, int64_t start, int64_t size)
{
    for (const ReadRecorder::Read& read : recorder.reads()) {
        if (read.length > 0 && overlaps(read, start, size)) {
            return true;
        }
    }
    return false;
}

}  // namespace kevra::testing
