#pragma once
// The bytes of a song file, read by offset, so that the format readers are pure
// functions over bytes that a file or a test's byte table can back alike.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/disk_file.h"
#include "core/text.h"

namespace kevra {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The number of bytes; readers never trust a size from inside the file beyond it.
    virtual int64_t size() const = 0;
    // Up to length bytes from offset: fewer at the end, none for an offset outside the
    // bytes, a negative length or a read error.
    virtual std::string read(int64_t offset, int64_t length) const = 0;
};

// Bytes held by the caller, which outlive the source.
class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
    std::string read(int64_t offset, int64_t length) const override;

private:
    std::string_view bytes_;
};

// A file open for reading for as long as the source lives. The readers ask for many
// small pieces, mostly near the start and near the end of the file; so a piece of up
// to kBlockSize bytes is read from the disk with the block of kBlockSize bytes from its
// start (or the file's last block), and the last two blocks answer the pieces inside
// them without a system call. A song then costs about two reads, as a bare loop that
// reads its start and its end does.
// One source is read by one thread at a time.
class FileBytes final : public ByteSource {
public:
    static constexpr int64_t kBlockSize = 16 * 1024;

    explicit FileBytes(const Text& path);
    ~FileBytes() override;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    bool is_open() const { return file_.handle != disk::kNoHandle; }
    int64_t size() const override { return file_.length; }
    std::string read(int64_t offset, int64_t length) const override;

private:
    struct Block {
        int64_t offset = 0;
        std::string bytes;
    };

    // Reads length bytes from offset, or fewer at the end or on a read error.
    std::string read_from_disk(int64_t offset, int64_t length) const;

    disk::OpenedFile file_;
    // The last two blocks read, the older one first.
    mutable std::array<Block, 2> blocks_;
};

}  // namespace kevra
