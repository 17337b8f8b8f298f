// The marker extraction against a reference written from markers.h.
//
// Input: the text, the start marker and the end marker, separated by zero bytes.

#include <string>
#include <vector>

#include "check.h"
#include "lookup/markers.h"

namespace kevra::fuzz {
namespace {

// The first character-aware occurrence of needle at or after from, characters being
// stepped from there, as find_text does; npos when none.
std::size_t find_from(std::string_view t, std::string_view needle, std::size_t from, bool ignore_case)
{
    const auto fold = [&](char c) { return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t at = from; at < t.size(); at = character_end(t, at)) {
        if (t.size() - at >= needle.size() &&
            std::equal(needle.begin(), needle.end(), t.begin() + static_cast<std::ptrdiff_t>(at),
                       [&](char a, char b) { return fold(a) == fold(b); })) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::string reference_between(std::string_view t, std::string_view start, std::string_view end)
{
    if (start.empty() || end.empty()) {
        return {};
    }
    // Either marker missing from the whole text (searched from its first byte) gives
    // nothing, even where a search from after the start would find the end: in a run of
    // bytes of 0x80 or more the two searches pair the bytes differently.
    const std::size_t s = find_from(t, start, 0, false);
    if (s == std::string_view::npos || find_from(t, end, 0, false) == std::string_view::npos) {
        return {};
    }
    const std::size_t tail = s + start.size();
    const std::size_t e = find_from(t, end, tail, false);
    return e == std::string_view::npos ? std::string() : std::string(t.substr(tail, e - tail));
}

std::vector<std::string> reference_collect(std::string_view t, std::string_view start, std::string_view end)
{
    std::vector<std::string> pieces;
    if (start.empty() || end.empty()) {
        return pieces;
    }
    std::size_t s = find_from(t, start, 0, true);
    while (s != std::string_view::npos) {
        // The end is looked for from the start marker's second byte on.
        const std::size_t e = find_from(t, end, s + 1, true);
        if (e == std::string_view::npos) {
            break;
        }
        const std::size_t piece = s + start.size();
        pieces.emplace_back(e > piece ? t.substr(piece, e - piece) : std::string_view());
        s = find_from(t, start, e + 1, true);
    }
    return pieces;
}

}  // namespace
}  // namespace kevra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    std::string_view rest = bytes_of(data, size);
    Text parts[3];
    for (Text& part : parts) {
        const std::size_t zero = rest.find('\0');
        part = Text(rest.substr(0, zero));
        rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
    }
    const Text& text = parts[0];
    const Text& start = parts[1];
    const Text& end = parts[2];
    if (start.empty() || end.empty()) {
        return 0;
    }
    check(text_between(text, start, end).view() == reference_between(text.view(), start.view(), end.view()),
          "text_between gives what lies between the first start and the first end after it");
    TextArray list = {"left over"};
    collect_between(text, start, end, list);
    const std::vector<std::string> expected = reference_collect(text.view(), start.view(), end.view());
    check(list.size() == static_cast<int32_t>(expected.size()), "collect_between finds each piece");
    for (int32_t i = 1; i <= list.size(); ++i) {
        check(list.at(i).view() == expected[static_cast<std::size_t>(i - 1)], "collect_between piece");
    }
    return 0;
}
