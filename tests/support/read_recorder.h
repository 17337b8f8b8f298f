#pragma once
// A byte source for tests that remembers each read, so that a test can tell which
// bytes a format reader looked at.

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
        int64_t length;
    };

    explicit ReadRecorder(std::string_view bytes) : bytes_(bytes) {}
    int64_t size() const override { return bytes_.size(); }
    std::string read(int64_t offset, int64_t length) const override
    {
        reads_.push_back({offset, length});
        return bytes_.read(offset, length);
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

}  // namespace kevra::testing
