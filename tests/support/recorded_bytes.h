#pragma once
// A byte source that notes what a reader asks of it, for tests that hold a reader to
// reading only what it needs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "songs/byte_source.h"

namespace kevra::testing {

class RecordedBytes final : public ByteSource {
public:
    struct Read {
        int64_t offset;
        int64_t length;  // of the bytes given, which the end of the bytes may cut short
    };

    explicit RecordedBytes(std::string_view bytes) : bytes_(bytes) {}
    int64_t size() const override { return bytes_.size(); }
    std::string read(int64_t offset, int64_t length) const override
    {
        std::string bytes = bytes_.read(offset, length);
        reads_.push_back({offset, static_cast<int64_t>(bytes.size())});
        return bytes;
    }

    const std::vector<Read>& reads() const { return reads_; }

private:
    MemoryBytes bytes_;
    mutable std::vector<Read> reads_;
};

}  // namespace kevra::testing
