#pragma once
// The objects of an ASF file's header, walked by offset: each object's GUID and size
// are read on their own, so that a walk passes over pictures without reading them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "songs/byte_source.h"

namespace kevra {

// An object's GUID as the file stores it: the first three fields little-endian.
using AsfGuid = std::string_view;
inline constexpr AsfGuid kAsfHeaderObject("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
inline constexpr AsfGuid kAsfFileProperties("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
inline constexpr AsfGuid kAsfContentDescription("\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                                                16);
inline constexpr AsfGuid kAsfExtendedContentDescription(
    "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16);

// GUID and 64-bit size.
inline constexpr int64_t kAsfObjectHeaderSize = 24;
// The header object's own fields after that: a 32-bit count of objects and two
// reserved bytes.
inline constexpr int64_t kAsfHeaderObjectSize = kAsfObjectHeaderSize + 6;

// No walk reads more object headers than this: a song's header holds a dozen.
inline constexpr int32_t kAsfMostObjects = 1024;

struct AsfObject {
    std::string guid;
    int64_t start = 0;  // where its GUID starts
    int64_t end = 0;    // where it ends, never past its parent's end
    bool cut = false;   // true when its size reaches past its parent's end
};

// The objects in a range of the bytes, one after the other.
class AsfObjects {
public:
    AsfObjects(const ByteSource& bytes, int64_t begin, int64_t end);

    // The next object. One that reaches past the range's end is cut there and is the
    // range's last, so that what is left of a cut file is still read. Nothing once the
    // range ends, kAsfMostObjects have been read or a size is smaller than the object's
    // header.
    std::optional<AsfObject> next();

private:
    const ByteSource& bytes_;
    int64_t at_;
    int64_t end_;
    int32_t objects_left_ = kAsfMostObjects;
};

// The UTF-16LE text of bytes up to its first zero character; an odd last byte is left
// out.
std::u16string asf_text(std::string_view bytes);

}  // namespace kevra
