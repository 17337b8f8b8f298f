#include "songs/ogg/ogg_pages.h"

#include <algorithm>
#include <numeric>

#include "songs/byte_order.h"

namespace kevra {

namespace {

constexpr std::string_view kCapture = "OggS";
constexpr std::size_t kVersionOffset = 4;
constexpr std::size_t kGranuleOffset = 6;
constexpr std::size_t kSerialOffset = 14;
constexpr std::size_t kSegmentCountOffset = 26;
constexpr std::size_t kFixedHeaderSize = 27;
constexpr int64_t kLargestHeader = kFixedHeaderSize + 255;
// A lacing value below this ends its packet.
constexpr unsigned char kContinues = 255;
// The piece the first pages are read in: the header packets of most files fit in one.
constexpr int64_t kReadPiece = 64 << 10;

// The file's bytes from start on, read in growing pieces up to a limit and kept, so that
// each byte is read once.
class GrowingRead {
public:
    GrowingRead(const ByteSource& bytes, int64_t start, int64_t limit) : bytes_(bytes), start_(start), limit_(limit) {}

    // The length bytes from at on (counted from start), or as many of them as the file
    // and the limit allow. The view lasts until the next call.
    std::string_view bytes_at(int64_t at, int64_t length)
    {
        const int64_t wanted = std::min(at + length, limit_) - held();
        if (wanted > 0 && !file_ended_) {
            const int64_t piece = std::min(std::max(wanted, kReadPiece), limit_ - held());
            const std::string more = bytes_.read(start_ + held(), piece);
            file_ended_ = static_cast<int64_t>(more.size()) < piece;
            held_ += more;
        }
        return std::string_view(held_).substr(static_cast<std::size_t>(std::min(at, held())),
                                              static_cast<std::size_t>(length));
    }

private:
    int64_t held() const { return static_cast<int64_t>(held_.size()); }

    const ByteSource& bytes_;
    int64_t start_;
    int64_t limit_;
    std::string held_;
    bool file_ended_ = false;
};

// Hands the packets' bytes to the header packets in turn: the identification, then
// the comment.
class HeaderPackets {
public:
    explicit HeaderPackets(uint32_t serial) { packets_.serial = serial; }

    bool complete() const { return ended_ == 2; }

    // Adds a page's body, cut into pieces by its lacing values; a body cut short by the
    // end of the bytes gives what it holds.
    void add(std::string_view lacing, std::string_view body)
    {
        for (const char value : lacing) {
            if (complete()) {
                return;
            }
            const auto size = static_cast<unsigned char>(value);
            (ended_ == 0 ? packets_.identification : packets_.comment).append(body.substr(0, size));
            body.remove_prefix(std::min<std::size_t>(size, body.size()));
            if (size < kContinues) {
                ++ended_;
            }
        }
    }

    const OggHeaderPackets& packets() const { return packets_; }

private:
    OggHeaderPackets packets_;
    int ended_ = 0;  // the packets ended so far
};

}  // namespace

std::optional<OggPageHeader> ogg_page_header(std::string_view bytes)
{
    if (bytes.size() < kFixedHeaderSize || !bytes.starts_with(kCapture) || bytes[kVersionOffset] != 0) {
        return std::nullopt;
    }
    const std::size_t count = static_cast<unsigned char>(bytes[kSegmentCountOffset]);
    if (bytes.size() - kFixedHeaderSize < count) {
        return std::nullopt;
    }
    OggPageHeader page;
    page.granule = static_cast<int64_t>(little_endian_at(bytes, kGranuleOffset, 8));
    page.serial = static_cast<uint32_t>(little_endian_at(bytes, kSerialOffset, 4));
    page.lacing = bytes.substr(kFixedHeaderSize, count);
    page.page_size =
        std::accumulate(page.lacing.begin(), page.lacing.end(), static_cast<int64_t>(kFixedHeaderSize + count),
                        [](int64_t sum, char value) { return sum + static_cast<unsigned char>(value); });
    return page;
}

bool ogg_first_packet_starts_with(std::string_view file_start, std::string_view signature)
{
    const std::optional<OggPageHeader> page = ogg_page_header(file_start);
    if (!page) {
        return false;
    }
    std::size_t first_packet = 0;
    for (const char value : page->lacing) {
        first_packet += static_cast<unsigned char>(value);
        if (static_cast<unsigned char>(value) < kContinues) {
            break;
        }
    }
    const std::string_view body = file_start.substr(kFixedHeaderSize + page->lacing.size());
    return first_packet >= signature.size() && body.starts_with(signature);
}

std::optional<OggHeaderPackets> read_ogg_header_packets(const ByteSource& bytes, int64_t start)
{
    GrowingRead file(bytes, start, kOggMostHeaderRead);
    const std::optional<OggPageHeader> first = ogg_page_header(file.bytes_at(0, kLargestHeader));
    if (!first) {
        return std::nullopt;
    }
    HeaderPackets packets(first->serial);
    for (int64_t at = 0; !packets.complete();) {
        const std::optional<OggPageHeader> header = ogg_page_header(file.bytes_at(at, kLargestHeader));
        if (!header) {
            break;
        }
        // Reading the body may move the bytes held, so the header is read again with it.
        const std::string_view whole_page = file.bytes_at(at, header->page_size);
        const OggPageHeader page = *ogg_page_header(whole_page);
        // Pages of other streams woven in (in a file that holds several) are passed over.
        if (page.serial == first->serial) {
            packets.add(page.lacing, whole_page.substr(kFixedHeaderSize + page.lacing.size()));
        }
        at += page.page_size;
    }
    return packets.packets();
}

std::optional<int64_t> last_ogg_granule(const ByteSource& bytes, int64_t start, uint32_t serial)
{
    const int64_t from = std::max(start, bytes.size() - kOggLastRead);
    const std::string last = bytes.read(from, bytes.size() - from);
    for (std::size_t at = last.rfind(kCapture); at != std::string::npos;
         at = at == 0 ? std::string::npos : last.rfind(kCapture, at - 1)) {
        const std::optional<OggPageHeader> page = ogg_page_header(std::string_view(last).substr(at));
        if (page && page->serial == serial && page->granule != -1) {
            return page->granule;
        }
    }
    return std::nullopt;
}

}  // namespace kevra
