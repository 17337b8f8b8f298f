#include "songs/byte_source.h"

#include <algorithm>
#include <limits>

namespace kevra {

std::string MemoryBytes::read(int64_t offset, int64_t length) const
{
    if (offset < 0 || length <= 0 || offset >= size()) {
        return {};
    }
    return std::string(bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(std::min(length, size() - offset))));
}

FileBytes::FileBytes(const Text& path) : file_(disk::open_for_reading(path)) {}

FileBytes::~FileBytes()
{
    if (is_open()) {
        disk::close(file_.handle);
    }
}

std::string FileBytes::read(int64_t offset, int64_t length) const
{
    if (!is_open() || offset < 0 || length <= 0 || offset >= size()) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(std::min(length, size() - offset)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const auto wanted = static_cast<int32_t>(
            std::min<std::size_t>(bytes.size() - filled, std::numeric_limits<int32_t>::max()));
        const int64_t got = disk::read_at(file_.handle, offset + static_cast<int64_t>(filled), bytes.data() + filled, wanted);
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace kevra
