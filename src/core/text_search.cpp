// Character-aware searching: find_text and split_text.
//
// Both look for the needle with a plain byte search and then keep only a hit that
// starts a character. Whether a byte starts a character follows from the bytes
// before it: a byte below 0x80 always ends a character (a one-byte character or a
// second byte), so the byte after it starts one, and from there a run of bytes of
// 0x80 or more alternates lead and second bytes. Looking back from a hit over that
// run, never past the last position known to start a character, decides it; since
// the known start moves past every rejected hit, each byte is looked at a bounded
// number of times and a search stays linear.

#include <array>
#include <cstddef>

#include "core/text.h"

namespace kevra {

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

constexpr std::array<unsigned char, 256> make_fold_table()
{
    std::array<unsigned char, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i);
    }
    return table;
}

// Every byte to itself, except "A"-"Z" to "a"-"z".
constexpr std::array<unsigned char, 256> kFold = make_fold_table();

unsigned char fold(char c)
{
    return kFold[static_cast<unsigned char>(c)];
}

// True when the byte at hit starts a character, stepping characters from known, a
// position that starts one (known <= hit).
bool starts_character(std::string_view t, std::size_t known, std::size_t hit)
{
    std::size_t run = hit;
    while (run > known && is_lead_byte(static_cast<unsigned char>(t[run - 1]))) {
        --run;
    }
    return (hit - run) % 2 == 0;
}

// The first byte position at or after from where the lower-case needle matches t
// with "A"-"Z" folded to "a"-"z" on every byte.
std::size_t find_folded(std::string_view t, std::string_view folded_needle, std::size_t from)
{
    if (t.size() < folded_needle.size()) {
        return kNotFound;
    }
    const std::size_t last = t.size() - folded_needle.size();
    const auto first = static_cast<unsigned char>(folded_needle[0]);
    for (std::size_t p = from; p <= last; ++p) {
        if (fold(t[p]) != first) {
            continue;
        }
        std::size_t i = 1;
        while (i < folded_needle.size() && fold(t[p + i]) == static_cast<unsigned char>(folded_needle[i])) {
            ++i;
        }
        if (i == folded_needle.size()) {
            return p;
        }
    }
    return kNotFound;
}

std::string folded(std::string_view bytes)
{
    std::string result(bytes);
    for (char& c : result) {
        c = static_cast<char>(fold(c));
    }
    return result;
}

// The first match of a non-empty needle at or after from that starts a character,
// characters being stepped from from; next_hit(p) gives the first byte match at or
// after p.
template <typename NextHit>
std::size_t find_at_character(std::string_view t, std::size_t from, NextHit next_hit)
{
    std::size_t known = from;
    for (std::size_t hit = next_hit(from); hit != kNotFound; hit = next_hit(known)) {
        if (starts_character(t, known, hit)) {
            return hit;
        }
        // The hit is a second byte, so the byte after it starts a character.
        known = hit + 1;
    }
    return kNotFound;
}

std::size_t find_exact(std::string_view t, std::string_view needle, std::size_t from)
{
    return find_at_character(t, from, [&](std::size_t p) { return t.find(needle, p); });
}

}  // namespace

int32_t find_text(const Text& t, const Text& needle, int32_t start, bool ignore_case)
{
    const std::string_view bytes = t.view();
    const std::size_t from = start >= 2 ? static_cast<std::size_t>(start) - 1 : 0;
    if (from >= bytes.size()) {
        return -1;
    }
    if (needle.empty()) {
        return 1;
    }
    std::size_t hit = kNotFound;
    if (ignore_case) {
        const std::string folded_needle = folded(needle.view());
        hit = find_at_character(bytes, from, [&](std::size_t p) { return find_folded(bytes, folded_needle, p); });
    } else {
        hit = find_exact(bytes, needle.view(), from);
    }
    return hit == kNotFound ? -1 : static_cast<int32_t>(hit) + 1;
}

TextArray split_text(const Text& t, const Text& delimiter)
{
    const std::string_view bytes = t.view();
    TextArray pieces;
    if (bytes.empty()) {
        return pieces;
    }
    if (delimiter.empty()) {
        pieces.append(t);
        return pieces;
    }
    // Each piece starts a character, so each search steps characters from there.
    std::size_t piece = 0;
    for (std::size_t hit; (hit = find_exact(bytes, delimiter.view(), piece)) != kNotFound;
         piece = hit + delimiter.view().size()) {
        pieces.append(Text(bytes.substr(piece, hit - piece)));
    }
    if (piece < bytes.size()) {
        pieces.append(Text(bytes.substr(piece)));
    }
    return pieces;
}

}  // namespace kevra
