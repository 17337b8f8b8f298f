#include "songs/name_parts.h"

#include <cstddef>

#include "core/text_spacing.h"

namespace kevra {

namespace {

constexpr std::string_view kNameSeparator = " - ";

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of digits at the start of s, counting no more than four.
std::size_t leading_digits(std::string_view s)
{
    std::size_t n = 0;
    while (n < s.size() && n < 4 && is_digit(s[n])) {
        ++n;
    }
    return n;
}

// name without its leading track number, or name itself when it has none or when
// nothing would be left.
std::string_view without_track_number(std::string_view name)
{
    const std::size_t digits = leading_digits(name);
    if (digits == 0 || digits > 3) {
        return name;
    }
    std::size_t at = digits;
    // A disc number before the track: "1-01".
    const std::size_t track_digits = name.substr(at).starts_with("-") ? leading_digits(name.substr(at + 1)) : 0;
    const bool with_disc = track_digits >= 2 && track_digits <= 3;
    if (with_disc) {
        at += 1 + track_digits;
    }
    const std::string_view rest = name.substr(at);
    std::size_t separator = 0;
    if (rest.starts_with(kNameSeparator)) {
        separator = kNameSeparator.size();
    } else if (rest.starts_with(". ")) {
        separator = 2;
    } else if (rest.starts_with(".")) {
        separator = 1;
    } else if (rest.starts_with(" ") && (digits >= 2 || with_disc)) {
        separator = 1;
    }
    if (separator == 0 || rest.size() == separator) {
        return name;
    }
    return rest.substr(separator);
}

}  // namespace

NameParts name_parts(const Text& base_name)
{
    const Text name = collapse_white_space(base_name);
    const Text rest(without_track_number(name.view()));
    const int32_t split = find_text(rest, Text(kNameSeparator));
    if (split < 0) {
        return {rest, Text()};
    }
    return {
        collapse_white_space(text_mid(rest, split + static_cast<int32_t>(kNameSeparator.size()), text_length(rest))),
        collapse_white_space(text_left(rest, split - 1))};
}

}  // namespace kevra
