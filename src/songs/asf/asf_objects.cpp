/*
 * Walks a byte range as a chain of ASF objects, reading only each object's 24-byte header to find
 * the next, and turns UTF-16LE fields into text.
 */
#include "songs/asf/asf_objects.h"

#include <algorithm>

#include "songs/byte_order.h"

namespace kevra {

std::u16string asf_text(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(little_endian_at(bytes, i, 2));
        if (unit == 0) {
            break;
        }
        text += unit;
    }
    return text;
}

AsfObjects::AsfObjects(const ByteSource& bytes, int64_t begin, int64_t end) : bytes_(bytes), at_(begin), end_(end) {}

std::optional<AsfObject> AsfObjects::next()
{
    const int64_t room = end_ - at_;
    // objects_left_ caps the walk at kAsfMostObjects even when every size is valid.
    if (room < kAsfObjectHeaderSize || objects_left_ <= 0) {
        return std::nullopt;
    }
    --objects_left_;
    const std::string header = bytes_.read(at_, kAsfObjectHeaderSize);
    const uint64_t size = header.size() == kAsfObjectHeaderSize ? little_endian_at(header, 16, 8) : 0;
    // An unreadable header gives size 0. A size smaller than the header would not move at_
    // forward, so the walk ends by jumping to end_.
    if (size < static_cast<uint64_t>(kAsfObjectHeaderSize)) {
        at_ = end_;
        return std::nullopt;
    }
    AsfObject object{header.substr(0, 16), at_, end_, size > static_cast<uint64_t>(room)};
    if (!object.cut) {
        object.end = at_ + static_cast<int64_t>(size);
    }
    at_ = object.end;
    return object;
}

}  // namespace kevra
