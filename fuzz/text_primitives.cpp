// Text's positions, clamping, character-aware search and split and case-insensitive
// search against a reference written plainly from the rules in text.h: a slow walk
// over the characters instead of the library's byte searches.
//
// Input: two numbers (a start and a count, one signed byte each), then the text and
// the needle, separated by the first zero byte.

#include <algorithm>
#include <string>
#include <vector>

#include "check.h"
#include "core/text.h"

namespace kevra::fuzz {
namespace {

unsigned char folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

bool matches_at(std::string_view t, std::size_t at, std::string_view needle, bool ignore_case)
{
    if (t.size() - at < needle.size()) {
        return false;
    }
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (ignore_case ? folded(t[at + i]) != folded(needle[i]) : t[at + i] != needle[i]) {
            return false;
        }
    }
    return true;
}

// The search steps characters from where it starts, so a needle is never found at
// the second byte of a character that begins at or after the start.
int32_t reference_find(std::string_view t, std::string_view needle, int32_t start, bool ignore_case)
{
    const std::size_t from = start >= 2 ? static_cast<std::size_t>(start) - 1 : 0;
    if (from >= t.size()) {
        return -1;
    }
    if (needle.empty()) {
        return 1;
    }
    for (std::size_t at = from; at < t.size(); at = character_end(t, at)) {
        if (matches_at(t, at, needle, ignore_case)) {
            return static_cast<int32_t>(at) + 1;
        }
    }
    return -1;
}

std::vector<std::string> reference_split(std::string_view t, std::string_view delimiter)
{
    std::vector<std::string> pieces;
    if (t.empty()) {
        return pieces;
    }
    if (delimiter.empty()) {
        return {std::string(t)};
    }
    std::size_t piece = 0;
    std::size_t at = 0;
    while (at < t.size()) {
        if (matches_at(t, at, delimiter, false)) {
            pieces.emplace_back(t.substr(piece, at - piece));
            at += delimiter.size();
            piece = at;
        } else {
            at = character_end(t, at);
        }
    }
    if (piece < t.size()) {
        pieces.emplace_back(t.substr(piece));
    }
    return pieces;
}

std::string reference_mid(std::string_view t, int64_t start, int64_t n)
{
    if (start < 1 || start > static_cast<int64_t>(t.size()) || n <= 0) {
        return {};
    }
    return std::string(t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n)));
}

}  // namespace
}  // namespace kevra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    if (size < 2) {
        return 0;
    }
    const int32_t start = static_cast<int8_t>(data[0]);
    const int32_t n = static_cast<int8_t>(data[1]);
    const std::string_view rest = bytes_of(data + 2, size - 2);
    const std::size_t zero = rest.find('\0');
    const Text t(rest.substr(0, zero));
    const Text needle(zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1));
    const std::string_view bytes = t.view();
    const auto length = static_cast<int64_t>(bytes.size());

    check(text_length(t) == length, "the length counts bytes");
    check(text_left(t, n).view() == bytes.substr(0, static_cast<std::size_t>(std::clamp<int64_t>(n, 0, length))),
          "text_left clamps its count");
    const int64_t right = std::clamp<int64_t>(n, 0, length);
    check(text_right(t, n).view() == bytes.substr(static_cast<std::size_t>(length - right)),
          "text_right clamps its count");
    check(text_mid(t, start, n).view() == reference_mid(bytes, start, n), "text_mid: no start clamping, count clamped");

    for (const bool ignore_case : {false, true}) {
        check(find_text(t, needle, start, ignore_case) == reference_find(bytes, needle.view(), start, ignore_case),
              ignore_case ? "find_text ignoring case" : "find_text");
    }
    const TextArray pieces = split_text(t, needle);
    const std::vector<std::string> expected = reference_split(bytes, needle.view());
    check(pieces.size() == static_cast<int32_t>(expected.size()), "split_text gives the pieces between delimiters");
    for (int32_t i = 1; i <= pieces.size(); ++i) {
        check(pieces.at(i).view() == expected[static_cast<std::size_t>(i - 1)], "split_text piece");
    }

    return 0;
}
