#include <algorithm>
#include <limits>
#include <string>

#include "core/disk_file.h"
#include "core/stream.h"

namespace kevra {

namespace {

// A disk file opened for reading through the platform's disk functions.
class DiskStream final : public Stream {
public:
    explicit DiskStream(disk::Handle handle) : handle_(handle) {}
    ~DiskStream() override { disk::close(handle_); }
    DiskStream(const DiskStream&) = delete;
    DiskStream& operator=(const DiskStream&) = delete;

    int64_t length() const override { return disk::length(handle_); }

    bool seek(int64_t offset) override
    {
        if (!disk::seek(handle_, offset)) {
            return false;
        }
        position_ = offset;
        return true;
    }

    std::string_view read(int64_t size) override
    {
        // The buffer never grows beyond what the file still holds, so a large request
        // near the end costs no more than the bytes that are there.
        const int64_t file_length = length();
        const int64_t wanted = file_length < 0 ? size : std::clamp<int64_t>(file_length - position_, 0, size);
        buffer_.resize(static_cast<std::size_t>(wanted));
        int64_t count = 0;
        // The platform may return fewer bytes than asked before the end.
        while (count < wanted) {
            const auto chunk = static_cast<int32_t>(std::min<int64_t>(wanted - count, std::numeric_limits<int32_t>::max()));
            const int64_t got = disk::read(handle_, buffer_.data() + count, chunk);
            if (got < 0) {
                seek(std::max<int64_t>(length(), 0));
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
    std::string buffer_;
};

}  // namespace

std::unique_ptr<Stream> open_disk_stream(const Text& path)
{
    const disk::Handle handle = disk::open_for_reading(path);
    if (handle == disk::kNoHandle) {
        return nullptr;
    }
    return std::make_unique<DiskStream>(handle);
}

}  // namespace kevra
