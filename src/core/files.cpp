#include "core/files.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/disk_file.h"
#include "core/stream.h"

namespace kevra {

namespace {

// One table for the process, which threads of a run may use at once, each with files
// of its own; the table's lock guards its map, and a file's stream is only ever used
// by the thread that opened it.
class FileTable {
public:
    // Numbers are never reused, so a number kept after close_file names nothing
    // rather than a later file.
    FileNumber add(std::unique_ptr<Stream> stream)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const FileNumber number = ++last_number_;
        streams_.emplace(number, std::move(stream));
        return number;
    }

    Stream* find(FileNumber f) const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const auto it = streams_.find(f);
        return it == streams_.end() ? nullptr : it->second.get();
    }

    void remove(FileNumber f)
    {
        // The stream closes after the lock is let go, so that a slow close holds up
        // no other thread.
        std::unique_ptr<Stream> closing;
        const std::lock_guard<std::mutex> hold(lock_);
        if (const auto it = streams_.find(f); it != streams_.end()) {
            closing = std::move(it->second);
            streams_.erase(it);
        }
    }

private:
    mutable std::mutex lock_;
    std::unordered_map<FileNumber, std::unique_ptr<Stream>> streams_;
    FileNumber last_number_ = 0;
};

FileTable& files()
{
    static FileTable table;
    return table;
}

// Finds where a line ends in data that arrives in blocks, stepping characters so that
// a character's second byte is never taken for a line end, also when the block
// boundary falls inside a character.
class LineEndScanner {
public:
    // The offset in block of the byte that ends the line, or npos when the line goes on.
    std::size_t scan(std::string_view block)
    {
        std::size_t i = skip_;
        for (; i < block.size(); ++i) {
            const auto byte = static_cast<unsigned char>(block[i]);
            if (is_lead_byte(byte)) {
                ++i;
            } else if (byte == '\n' || byte == '\0' || byte == 0x1A) {
                return i;
            }
        }
        skip_ = i - block.size();
        return std::string_view::npos;
    }

private:
    // 1 when the next block starts with the second byte of a character.
    std::size_t skip_ = 0;
};

}  // namespace

FileNumber open_file(const Text& path, int32_t, int32_t)
{
    if (path.empty()) {
        return 0;
    }
    std::unique_ptr<Stream> stream = open_disk_stream(path);
    return stream == nullptr ? 0 : files().add(std::move(stream));
}

int64_t file_length(FileNumber f)
{
    const Stream* stream = files().find(f);
    return stream == nullptr ? -1 : stream->length();
}

bool file_seek(FileNumber f, int32_t base, int64_t offset)
{
    Stream* stream = files().find(f);
    return stream != nullptr && base == kSeekFromStart && offset >= 0 && stream->seek(offset);
}

ByteSet file_read_bytes(FileNumber f, int32_t n)
{
    Stream* stream = files().find(f);
    if (stream == nullptr || n <= 0) {
        return {};
    }
    return ByteSet(stream->read(n));
}

void close_file(FileNumber f)
{
    files().remove(f);
}

bool write_file(const Text& path, const ByteSet& b)
{
    return !path.empty() && disk::replace_contents(path, b.view());
}

FileNumber open_memory_stream()
{
    return files().add(new_memory_stream());
}

bool stream_write_bytes(FileNumber f, const ByteSet& b)
{
    Stream* stream = files().find(f);
    return stream != nullptr && stream->write(b.view());
}

bool stream_write_text(FileNumber f, const Text& t)
{
    Stream* stream = files().find(f);
    return stream != nullptr && stream->write(t.view());
}

bool stream_rewind(FileNumber f)
{
    Stream* stream = files().find(f);
    return stream != nullptr && stream->seek(0);
}

bool stream_at_end(FileNumber f, bool)
{
    const Stream* stream = files().find(f);
    return stream == nullptr || stream->position() >= stream->length();
}

Text stream_read_line(FileNumber f)
{
    Stream* stream = files().find(f);
    if (stream == nullptr) {
        return {};
    }
    // Blocks grow, so a short line costs a small read and a long one few reads.
    constexpr int64_t kFirstBlock = 4096;
    constexpr int64_t kLargestBlock = int64_t{1} << 20;
    std::string line;
    LineEndScanner scanner;
    for (int64_t block_size = kFirstBlock;; block_size = std::min(block_size * 2, kLargestBlock)) {
        const int64_t block_start = stream->position();
        const std::string_view block = stream->read(block_size);
        if (block.empty()) {
            break;
        }
        const std::size_t end = scanner.scan(block);
        if (end != std::string_view::npos) {
            line.append(block.substr(0, end));
            // A line feed is consumed; a zero byte or 0x1A stays for the next read.
            stream->seek(block_start + static_cast<int64_t>(end) + (block[end] == '\n' ? 1 : 0));
            break;
        }
        line.append(block);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return Text(std::move(line));
}

}  // namespace kevra
