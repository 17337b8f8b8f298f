/*
 * Implements ByteSet's checked 1-based access and the helpers that cut, make and convert byte
 * sets, each working on the byte view of its argument.
 */
#include "core/bytes.h"

#include <algorithm>
#include <cstddef>

#include "core/fatal.h"

namespace kevra {

unsigned char ByteSet::at(int32_t i) const
{
    if (i < 1 || i > length()) {
        fatal_bad_element("字节集", "字节", i, length());
    }
    // Position i lies at index i - 1, so at(1) is the first byte.
    return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i) - 1]);
}

int32_t bytes_length(const ByteSet& b)
{
    return b.length();
}

ByteSet bytes_left(const ByteSet& b, int32_t n)
{
    if (n <= 0) {
        return {};
    }
    // substr stops at the end, so an n beyond the length gives the whole set.
    return ByteSet(b.view().substr(0, static_cast<std::size_t>(n)));
}

ByteSet bytes_mid(const ByteSet& b, int32_t start, int32_t n)
{
    const int32_t first = std::max(start, 1);
    if (first > b.length() || n <= 0) {
        return {};
    }
    // For a 5-byte set, start 4 and n 10 give substr(3, 10), which holds bytes 4 and 5 only.
    return ByteSet(b.view().substr(static_cast<std::size_t>(first) - 1, static_cast<std::size_t>(n)));
}

ByteSet blank_bytes(int32_t n)
{
    if (n <= 0) {
        return {};
    }
    return ByteSet(std::string(static_cast<std::size_t>(n), '\0'));
}

Text bytes_to_text(const ByteSet& b)
{
    // A Text keeps the bytes before the first zero byte.
    return Text(b.view());
}

ByteSet text_to_bytes(const Text& t)
{
    return ByteSet(t.view());
}

Text read_text_in_bytes(const ByteSet& b, int32_t type)
{
    // Any other type gives the empty Text.
    return type == kByteTypeText ? bytes_to_text(b) : Text{};
}

}  // namespace kevra
