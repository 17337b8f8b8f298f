// Numbers to text and back.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <limits>
#include <system_error>

#include "core/text.h"

namespace kevra {

namespace {

// t with the full-width forms of GBK turned into ASCII: 0xA3 followed by 0xA1-0xFE
// becomes the second byte's low 7 bits, and the full-width space 0xA1 0xA1 a space.
std::string ascii_forms(std::string_view t)
{
    std::string result;
    result.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        const auto lead = static_cast<unsigned char>(t[i]);
        if (!is_lead_byte(lead) || i + 1 == t.size()) {
            result += t[i];
            ++i;
            continue;
        }
        const auto second = static_cast<unsigned char>(t[i + 1]);
        if (lead == 0xA3 && second >= 0xA1 && second <= 0xFE) {
            result += static_cast<char>(second & 0x7F);
        } else if (lead == 0xA1 && second == 0xA1) {
            result += ' ';
        } else {
            result.append(t.substr(i, 2));
        }
        i += 2;
    }
    return result;
}

bool is_digit(std::string_view s, std::size_t i)
{
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

std::size_t skip_digits(std::string_view s, std::size_t i)
{
    while (is_digit(s, i)) {
        ++i;
    }
    return i;
}

bool is_white_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The decimal exponent of the first non-zero digit of an unsigned number that
// from_chars found out of range: not negative when it overflowed, negative when it
// underflowed.
int64_t leading_exponent(std::string_view number)
{
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, e);
    const auto point = static_cast<int64_t>(std::min(mantissa.find('.'), mantissa.size()));
    const auto first = static_cast<int64_t>(mantissa.find_first_of("123456789"));
    int64_t exponent = first < point ? point - first - 1 : point - first;
    if (e < number.size()) {
        // Only the sign of the sum matters, so the written exponent is read saturated.
        int64_t written = 0;
        for (std::size_t i = number.find_first_of("0123456789", e); i < number.size(); ++i) {
            written = std::min<int64_t>(written * 10 + (number[i] - '0'), int64_t{1} << 40);
        }
        exponent += number[e + 1] == '-' ? -written : written;
    }
    return exponent;
}

}  // namespace

Text char_from_code(int32_t code)
{
    // A zero byte gives the empty text, since a Text ends at its first zero byte.
    const char byte = static_cast<char>(code & 0xFF);
    return Text(std::string_view(&byte, 1));
}

Text to_hex_text(int32_t n)
{
    char digits[8];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), static_cast<uint32_t>(n), 16).ptr;
    for (char* c = digits; c != end; ++c) {
        if (*c >= 'a') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
    return Text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

Text number_to_text(int32_t n)
{
    char digits[12];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    return Text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

double text_to_number(const Text& t)
{
    const std::string ascii = ascii_forms(t.view());
    const std::string_view s = ascii;
    std::size_t i = 0;
    while (i < s.size() && is_white_space(s[i])) {
        ++i;
    }
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        ++i;
    }
    // The number's extent is found here rather than by from_chars, which would also
    // take "inf", "nan" and hexadecimal forms.
    const std::size_t begin = i;
    i = skip_digits(s, i);
    bool has_digits = i > begin;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fraction = i + 1;
        i = skip_digits(s, fraction);
        has_digits = has_digits || i > fraction;
    }
    if (!has_digits) {
        return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t sign = i + 1;
        const std::size_t digits = sign + (sign < s.size() && (s[sign] == '-' || s[sign] == '+') ? 1 : 0);
        if (is_digit(s, digits)) {
            i = skip_digits(s, digits);
        }
    }
    const std::string_view number = s.substr(begin, i - begin);
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
        value = leading_exponent(number) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

int32_t to_int(unsigned char byte)
{
    return byte;
}

}  // namespace kevra
