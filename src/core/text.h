#pragma once
// Text and TextArray: byte strings in code page 936 (GBK) and 1-based arrays of them.
//
// Every position, length and count is a byte count; positions start at 1, a search
// that finds nothing gives -1, and out-of-range numbers are clamped or give an empty
// result instead of failing. A byte of 0x80 or more starts a two-byte character; the
// operations called character-aware never treat a character's second byte as the
// start of a character.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kevra {

// True for the lead byte of a two-byte character; the byte after it is that
// character's second byte, whatever its value.
inline bool is_lead_byte(unsigned char byte)
{
    return byte >= 0x80;
}

// True for an ASCII control byte, 0x00 to 0x1F or DEL: none may reach an address, a
// header line or a form that goes out, whatever a page or a response held.
inline bool is_control_byte(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// A GBK byte string without zero bytes. The absent text and the empty text are one
// value: a default-constructed Text. Every constructor keeps the bytes up to, not
// including, the first zero byte, so no Text ever holds one.
class Text {
public:
    Text() = default;
    // A null pointer gives the empty text.
    Text(const char* bytes);  // NOLINT(google-explicit-constructor): literals are texts.
    explicit Text(std::string_view bytes);
    explicit Text(std::string&& bytes);

    std::string_view view() const { return bytes_; }
    const std::string& str() const { return bytes_; }
    const char* data() const { return bytes_.c_str(); }
    // The text for a system call that takes an optional string: null when empty.
    const char* c_str_or_null() const { return bytes_.empty() ? nullptr : bytes_.c_str(); }
    int32_t length() const { return static_cast<int32_t>(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }
    unsigned char byte(std::size_t index0) const { return static_cast<unsigned char>(bytes_[index0]); }
    // Lets a Text join others in concat_text and compare with byte strings.
    operator std::string_view() const { return bytes_; }  // NOLINT(google-explicit-constructor)

    friend bool operator==(const Text&, const Text&) = default;

private:
    std::string bytes_;
};

// A one-dimensional array of Text whose elements are numbered 1 to size().
class TextArray {
public:
    TextArray() = default;
    TextArray(std::initializer_list<Text> elements) : elements_(elements) {}

    int32_t size() const { return static_cast<int32_t>(elements_.size()); }
    // Element i, 1 <= i <= size(); any other number ends the program (a caller's fault).
    const Text& at(int32_t i) const;
    void append(Text element) { elements_.push_back(std::move(element)); }
    void clear() { elements_.clear(); }

    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    friend bool operator==(const TextArray&, const TextArray&) = default;

private:
    std::vector<Text> elements_;
};

int32_t text_length(const Text& t);
Text text_left(const Text& t, int32_t n);
Text text_right(const Text& t, int32_t n);
// start < 1, start > length or n <= 0 give the empty text; start is not clamped.
Text text_mid(const Text& t, int32_t start, int32_t n);

// Absolute 1-based position of the first occurrence of needle at or after start
// (start <= 1 searches from byte 1), or -1. Character-aware: a needle is never found
// at a character's second byte. With ignore_case, ASCII letters match either case on
// every compared byte, second bytes included.
int32_t find_text(const Text& t, const Text& needle, int32_t start = 1, bool ignore_case = false);

// The pieces of t between occurrences of delimiter, character-aware. The empty text
// gives no pieces; a trailing delimiter adds no empty last piece.
TextArray split_text(const Text& t, const Text& delimiter);

// Removes leading and trailing spaces (0x20 and the full-width space 0xA1 0xA1).
Text trim_both(const Text& t);
// Removes every space (0x20 and 0xA1 0xA1), inner ones included.
Text remove_all_spaces(const Text& t);
Text to_upper(const Text& t);
Text to_lower(const Text& t);
// Deletes up to n bytes at start and inserts replacement there.
Text replace_text_at(const Text& t, int32_t start, int32_t n, const Text& replacement = {});

// The one-byte text of the low 8 bits of code; empty when those bits are 0.
Text char_from_code(int32_t code);
// Upper-case hexadecimal without prefix or leading zeros.
Text to_hex_text(int32_t n);
Text number_to_text(int32_t n);
// The leading decimal number of t after turning full-width GBK forms into ASCII; 0
// when there is none.
double text_to_number(const Text& t);
int32_t to_int(unsigned char byte);

// Joins the texts in order; empty ones add nothing.
Text concat_text(std::initializer_list<std::string_view> parts);
template <typename... Parts>
Text concat_text(const Parts&... parts)
{
    return concat_text({std::string_view(parts)...});
}

Text blank_text(int32_t n);
// -1, 0 or 1 by unsigned byte order; a proper prefix sorts first.
int32_t compare_text(const Text& a, const Text& b);

int32_t array_size(const TextArray& array);
void array_append(TextArray& array, const Text& t);

}  // namespace kevra
