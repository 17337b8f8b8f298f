/*
 * Reads a song's bytes by offset from memory or from a file; a file's reads go through two kept
 * blocks, and only misses reach the disk through read_from_disk.
 */
#include "songs/byte_source.h"

#include <algorithm>
#include <limits>

namespace kevra {

std::string MemoryBytes::read(int64_t offset, int64_t length) const
{
    // With 10 bytes, read(8, 5) gives the last 2.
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
    const int64_t wanted = std::min(length, size() - offset);
    for (const Block& block : blocks_) {
        // A piece that straddles both blocks is read again.
        if (offset >= block.offset && offset + wanted <= block.offset + static_cast<int64_t>(block.bytes.size())) {
            return block.bytes.substr(static_cast<std::size_t>(offset - block.offset), static_cast<std::size_t>(wanted));
        }
    }
    // A larger piece, such as a tag that holds a picture, is read alone and not kept.
    if (wanted > kBlockSize) {
        return read_from_disk(offset, wanted);
    }
    // A piece near the end takes the block that ends with the file, which holds the
    // tags kept there.
    const int64_t block_offset = std::max<int64_t>(0, std::min(offset, size() - kBlockSize));
    // Overwriting the older block and then swapping keeps the newest block at index 1.
    blocks_[0] = {block_offset, read_from_disk(block_offset, kBlockSize)};
    std::swap(blocks_[0], blocks_[1]);
    const std::string& bytes = blocks_[1].bytes;
    const auto start = static_cast<std::size_t>(offset - block_offset);
    // A short disk read may end the block before start.
    return start < bytes.size() ? bytes.substr(start, static_cast<std::size_t>(wanted)) : std::string();
}

std::string FileBytes::read_from_disk(int64_t offset, int64_t length) const
{
    std::string bytes(static_cast<std::size_t>(std::min(length, size() - offset)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // Each call asks for at most the int32_t maximum, so larger reads loop.
        const auto wanted = static_cast<int32_t>(
            std::min<std::size_t>(bytes.size() - filled, std::numeric_limits<int32_t>::max()));
        const int64_t got = disk::read_at(file_.handle, offset + static_cast<int64_t>(filled), bytes.data() + filled, wanted);
        // On an error or at the end of the file, the bytes are cut to those filled.
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace kevra
