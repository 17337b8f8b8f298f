#pragma once
// ByteSet: a counted byte buffer that may hold zero bytes. The absent and the empty
// ByteSet are one value. Positions start at 1, as for Text.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"

namespace kevra {

class ByteSet {
public:
    ByteSet() = default;
    explicit ByteSet(std::string_view bytes) : bytes_(bytes) {}
    explicit ByteSet(std::string&& bytes) : bytes_(std::move(bytes)) {}

    std::string_view view() const { return bytes_; }
    int32_t length() const { return static_cast<int32_t>(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }
    // The first byte, writable, for platform calls that fill a buffer made by
    // blank_bytes; null for the empty ByteSet.
    unsigned char* data() { return bytes_.empty() ? nullptr : reinterpret_cast<unsigned char*>(bytes_.data()); }
    const unsigned char* data() const
    {
        return bytes_.empty() ? nullptr : reinterpret_cast<const unsigned char*>(bytes_.data());
    }
    // Byte i, 1 <= i <= length(); any other number ends the program (a caller's fault).
    unsigned char at(int32_t i) const;

    friend bool operator==(const ByteSet&, const ByteSet&) = default;

private:
    std::string bytes_;
};

int32_t bytes_length(const ByteSet& b);
// The first n bytes, n clamped to 0 ... length.
ByteSet bytes_left(const ByteSet& b, int32_t n);
// At most n bytes from 1-based start on; a start below 1 counts as 1.
ByteSet bytes_mid(const ByteSet& b, int32_t start, int32_t n);
ByteSet blank_bytes(int32_t n);
// The bytes up to, not including, the first zero byte.
Text bytes_to_text(const ByteSet& b);
ByteSet text_to_bytes(const Text& t);
// The text stored at the start of b; the system only reads texts (type 10).
inline constexpr int32_t kByteTypeText = 10;
Text read_text_in_bytes(const ByteSet& b, int32_t type = kByteTypeText);

}  // namespace kevra
