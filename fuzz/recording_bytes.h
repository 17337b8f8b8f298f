#pragma once
// Bytes that remember every read the reader under test asked for, so that a target
// can check what a reader looks at.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "songs/byte_source.h"

namespace kevra::fuzz {

class RecordingBytes final : public ByteSource {
public:
    struct Read {
        int64_t offset;
        int64_t length;
    };

    explicit RecordingBytes(std::string_view bytes) : bytes_(bytes) {}
    int64_t size() const override { return bytes_.size(); }
    std::string read(int64_t offset, int64_t length) const override
    {
        reads_.push_back({offset, length});
        return bytes_.read(offset, length);
    }

    const std::vector<Read>& reads() const { return reads_; }

    // True when some read asked for a byte in [begin, end).
    bool read_within(int64_t begin, int64_t end) const
    {
        for (const Read& r : reads_) {
            if (r.length > 0 && r.offset < end && r.offset + r.length > begin) {
                return true;
            }
        }
        return false;
    }

private:
    MemoryBytes bytes_;
    mutable std::vector<Read> reads_;
};

}  // namespace kevra::fuzz
