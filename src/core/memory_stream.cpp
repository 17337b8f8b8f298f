#include <algorithm>
#include <string>

#include "core/stream.h"

namespace kevra {

namespace {

// An in-memory file that grows as bytes are written past its end.
class MemoryStream final : public Stream {
public:
    int64_t length() const override { return static_cast<int64_t>(bytes_.size()); }

    bool seek(int64_t offset) override
    {
        position_ = offset;
        return true;
    }

    std::string_view read(int64_t size) override
    {
        const int64_t count = std::clamp<int64_t>(length() - position_, 0, size);
        if (count == 0) {
            return {};
        }
        const auto at = static_cast<std::size_t>(position_);
        position_ += count;
        return std::string_view(bytes_).substr(at, static_cast<std::size_t>(count));
    }

    bool write(std::string_view bytes) override
    {
        if (bytes.empty()) {
            return true;
        }
        const auto at = static_cast<std::size_t>(position_);
        // Writing after a seek beyond the end fills the gap with zero bytes, as a disk
        // file does.
        if (bytes_.size() < at + bytes.size()) {
            bytes_.resize(at + bytes.size());
        }
        bytes_.replace(at, bytes.size(), bytes);
        position_ += static_cast<int64_t>(bytes.size());
        return true;
    }

private:
    std::string bytes_;
};

}  // namespace

std::unique_ptr<Stream> new_memory_stream()
{
    return std::make_unique<MemoryStream>();
}

}  // namespace kevra
