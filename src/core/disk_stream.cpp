#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/disk_file.h"
#include "core/stream.h"

namespace kevra {

namespace {

// A disk file opened for reading through the platform's disk functions.
class DiskStream final : public Stream {
public:
    explicit DiskStream(const disk::OpenedFile& file) : handle_(file.handle), length_at_open_(file.length) {}
    ~DiskStream() override { disk::close(handle_); }
    DiskStream(const DiskStream&) = delete;
    DiskStream& operator=(const DiskStream&) = delete;

    // The first question about the length comes right after the open (the tag reader
    // seeks from the end at once), so the length learnt by the open answers it and
    // saves a system call per song; later questions ask the platform again.
    int64_t length() const override
    {
        return std::exchange(length_at_open_, std::nullopt).value_or(disk::length(handle_));
    }

    bool seek(int64_t offset) override
    {
        if (offset < 0) {
            return false;
        }
        position_ = offset;
        return true;
    }

    std::string_view read(int64_t size) override
    {
        // The buffer grows with the bytes actually read, never straight to a large
        // request, so asking for much near the end costs only what is there.
        constexpr int64_t kFirstChunk = 64 * 1024;
        int64_t count = 0;
        buffer_.resize(static_cast<std::size_t>(std::min(size, kFirstChunk)));
        while (count < size) {
            if (count == static_cast<int64_t>(buffer_.size())) {
                buffer_.resize(static_cast<std::size_t>(std::min(size, count * 2)));
            }
            const auto chunk = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(buffer_.size()) - count,
                                                                     std::numeric_limits<int32_t>::max()));
            // The platform may return fewer bytes than asked before the end.
            const int64_t got = disk::read_at(handle_, position_ + count, buffer_.data() + count, chunk);
            if (got < 0) {
                position_ = std::max<int64_t>(length(), 0);
                return {};
            }
            if (got == 0) {
                break;
            }
            count += got;
        }
        position_ += count;
        return std::string_view(buffer_.data(), static_cast<std::size_t>(count));
    }

    bool write(std::string_view) override { return false; }

private:
    disk::Handle handle_;
    mutable std::optional<int64_t> length_at_open_;
    std::string buffer_;
};

}  // namespace

std::unique_ptr<Stream> open_disk_stream(const Text& path)
{
    const disk::OpenedFile file = disk::open_for_reading(path);
    if (file.handle == disk::kNoHandle) {
        return nullptr;
    }
    return std::make_unique<DiskStream>(file);
}

}  // namespace kevra
