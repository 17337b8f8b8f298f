/*
 * Walks MP4 boxes one header at a time. Each next call reads at most 16 bytes at at_, takes one
 * from the shared headers_left count, and moves at_ to the box's end; find calls next until the
 * type matches. A damaged header sets at_ to end_, so every later call returns nothing.
 */
#include "songs/mp4/mp4_boxes.h"

#include <algorithm>

#include "songs/byte_order.h"

namespace kevra {

namespace {

constexpr int64_t kHeaderSize = 8;
constexpr int64_t kLargeHeaderSize = 16;

}  // namespace

Mp4Boxes::Mp4Boxes(const ByteSource& bytes, int64_t begin, int64_t end, int32_t& headers_left)
    : bytes_(bytes), at_(begin), end_(end), headers_left_(headers_left)
{
}

std::optional<Mp4Box> Mp4Boxes::next()
{
    const int64_t room = end_ - at_;
    if (room < kHeaderSize || headers_left_ <= 0) {
        return std::nullopt;
    }
    --headers_left_;
    // Sixteen bytes cover the form with a 64-bit size after the type.
    const std::string header = bytes_.read(at_, std::min(room, kLargeHeaderSize));
    if (static_cast<int64_t>(header.size()) < kHeaderSize) {
        // The source ended before the range did; no later box can be read.
        at_ = end_;
        return std::nullopt;
    }
    int64_t header_size = kHeaderSize;
    uint64_t size = big_endian_at(header, 0);
    if (size == 1) {
        if (static_cast<int64_t>(header.size()) < kLargeHeaderSize) {
            at_ = end_;
            return std::nullopt;
        }
        header_size = kLargeHeaderSize;
        size = big_endian_at(header, 8, 8);
    } else if (size == 0) {
        size = static_cast<uint64_t>(room);
    }
    // A size below its header's would not move the walk past the header, so the walk stops.
    if (size < static_cast<uint64_t>(header_size)) {
        at_ = end_;
        return std::nullopt;
    }
    // A cut box keeps the range's end, so at_ reaches end_ and it is the range's last box.
    Mp4Box box{header.substr(4, 4), at_ + header_size, end_, size > static_cast<uint64_t>(room)};
    if (!box.cut) {
        box.end = at_ + static_cast<int64_t>(size);
    }
    at_ = box.end;
    return box;
}

std::optional<Mp4Box> Mp4Boxes::find(std::string_view type)
{
    while (std::optional<Mp4Box> box = next()) {
        if (box->type == type) {
            return box;
        }
    }
    return std::nullopt;
}

}  // namespace kevra
