/*
 * Builds and slices Text, a byte string that ends before its first zero byte, with 1-based
 * positions counted in bytes. Every constructor cuts at the first zero byte, so the results of
 * slicing and joining keep that rule too. The slicing and replacing functions answer arguments out
 * of range with an empty or shortened result, while TextArray::at stops the program.
 */
#include "core/text.h"

#include <algorithm>
#include <cstddef>

#include "core/fatal.h"

namespace kevra {

namespace {

std::string_view up_to_zero(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

// The bytes of t from the 0-based offset on, at most count of them; both already
// checked against the length.
Text piece(const Text& t, std::size_t offset, std::size_t count)
{
    return Text(t.view().substr(offset, count));
}

}  // namespace

Text::Text(const char* bytes) : bytes_(bytes == nullptr ? "" : bytes) {}

// A view is cut at its first zero byte, so "ab\0cd" gives "ab".
Text::Text(std::string_view bytes) : bytes_(up_to_zero(bytes)) {}

Text::Text(std::string&& bytes) : bytes_(std::move(bytes))
{
    bytes_.resize(up_to_zero(bytes_).size());
}

const Text& TextArray::at(int32_t i) const
{
    // Indices run from 1 to size(); any other, 0 included, ends the program with a report of the
    // index and the size.
    if (i < 1 || i > size()) {
        fatal_bad_element("文本数组", "元素", i, size());
    }
    return elements_[static_cast<std::size_t>(i) - 1];
}

int32_t text_length(const Text& t)
{
    return t.length();
}

Text text_left(const Text& t, int32_t n)
{
    if (n <= 0) {
        return {};
    }
    // substr clamps the count, so an n beyond the length gives the whole text.
    return piece(t, 0, static_cast<std::size_t>(n));
}

Text text_right(const Text& t, int32_t n)
{
    if (n <= 0) {
        return {};
    }
    // For "abcdef" and n 4, count is 4 and the piece starts at offset 2, giving "cdef"; n 9 gives
    // the whole text.
    const std::size_t count = std::min(static_cast<std::size_t>(n), t.view().size());
    return piece(t, t.view().size() - count, count);
}

Text text_mid(const Text& t, int32_t start, int32_t n)
{
    // start must name an existing byte; n past the end is cut by substr, so start 5 and n 9 on
    // "abcdef" give "ef".
    if (start < 1 || start > t.length() || n <= 0) {
        return {};
    }
    return piece(t, static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(n));
}

Text replace_text_at(const Text& t, int32_t start, int32_t n, const Text& replacement)
{
    // Computed in 64 bits so that start - 1 cannot overflow.
    const int64_t length = t.length();
    // For "abc", start 0 inserts at the front and start 9 gives position 3, which appends with
    // nothing deleted.
    const int64_t position = std::clamp<int64_t>(int64_t{start} - 1, 0, length);
    const int64_t deleted = n <= 0 ? 0 : std::min<int64_t>(n, length - position);
    std::string result = t.str();
    result.replace(static_cast<std::size_t>(position), static_cast<std::size_t>(deleted), replacement.view());
    return Text(std::move(result));
}

Text concat_text(std::initializer_list<std::string_view> parts)
{
    // Summing first lets the joined string be allocated once.
    std::size_t total = 0;
    for (const std::string_view part : parts) {
        total += part.size();
    }
    std::string joined;
    joined.reserve(total);
    for (const std::string_view part : parts) {
        joined.append(part);
    }
    return Text(std::move(joined));
}

Text blank_text(int32_t n)
{
    if (n < 1) {
        return {};
    }
    return Text(std::string(static_cast<std::size_t>(n), ' '));
}

int32_t compare_text(const Text& a, const Text& b)
{
    // char_traits<char> compares bytes as unsigned char, so a GBK byte of 0x80 or more
    // sorts after every ASCII byte.
    const int order = a.view().compare(b.view());
    // Reduces the order to -1, 0 or 1.
    return (order > 0) - (order < 0);
}

int32_t array_size(const TextArray& array)
{
    return array.size();
}

void array_append(TextArray& array, const Text& t)
{
    array.append(t);
}

}  // namespace kevra
