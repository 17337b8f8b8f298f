// The operations that walk a text character by character: spaces and letter case.

#include <cstddef>

#include "core/text.h"

namespace kevra {

namespace {

// The number of bytes of the character at offset i: 2 after a lead byte, but 1 for a
// lead byte that is the text's last byte.
std::size_t character_size(std::string_view t, std::size_t i)
{
    return is_lead_byte(static_cast<unsigned char>(t[i])) && i + 1 < t.size() ? 2 : 1;
}

bool is_dangling_lead(std::string_view t, std::size_t i)
{
    return i + 1 == t.size() && is_lead_byte(static_cast<unsigned char>(t[i]));
}

// The ASCII space and the full-width space 0xA1 0xA1.
bool is_space_character(std::string_view t, std::size_t i)
{
    return t[i] == ' ' || (t[i] == '\xA1' && i + 1 < t.size() && t[i + 1] == '\xA1');
}

// Every character passed through change; a dangling lead byte is kept as it is.
template <typename Change>
Text map_single_byte_characters(const Text& t, Change change)
{
    std::string result(t.view());
    for (std::size_t i = 0; i < result.size(); i += character_size(result, i)) {
        if (!is_lead_byte(static_cast<unsigned char>(result[i]))) {
            result[i] = change(result[i]);
        }
    }
    return Text(std::move(result));
}

}  // namespace

Text trim_both(const Text& t)
{
    const std::string_view bytes = t.view();
    std::size_t begin = 0;
    while (begin < bytes.size() && is_space_character(bytes, begin)) {
        begin += character_size(bytes, begin);
    }
    // The end of the text without its trailing run of spaces, found in one forward
    // walk, because walking backwards cannot tell a second byte from a character. A
    // dangling lead byte ends a run like any other character but is itself dropped.
    std::size_t end = begin;
    for (std::size_t i = begin; i < bytes.size(); i += character_size(bytes, i)) {
        if (is_dangling_lead(bytes, i)) {
            end = i;
        } else if (!is_space_character(bytes, i)) {
            end = i + character_size(bytes, i);
        }
    }
    return Text(bytes.substr(begin, end - begin));
}

Text remove_all_spaces(const Text& t)
{
    const std::string_view bytes = t.view();
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size() && !is_dangling_lead(bytes, i); i += character_size(bytes, i)) {
        if (!is_space_character(bytes, i)) {
            result.append(bytes.substr(i, character_size(bytes, i)));
        }
    }
    return Text(std::move(result));
}

Text to_upper(const Text& t)
{
    return map_single_byte_characters(t, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

Text to_lower(const Text& t)
{
    return map_single_byte_characters(t, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

}  // namespace kevra
