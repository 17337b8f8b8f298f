#pragma once
// What every fuzz target shares: the libFuzzer entry point and a check that stops the
// run, so that a broken property counts as a finding like a crash does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace kevra::fuzz {

inline void check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

inline std::string_view bytes_of(const uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// True when s holds a byte below 0x20 or DEL; written from the rule, apart from the
// code under test.
inline bool holds_control_byte(std::string_view s)
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

// Where the character that starts at offset ends, by the rule of Text: a lead byte
// takes the byte after it along, whatever it is, unless it is the last byte.
inline std::size_t character_end(std::string_view s, std::size_t offset)
{
    return static_cast<unsigned char>(s[offset]) >= 0x80 && offset + 1 < s.size() ? offset + 2 : offset + 1;
}

// The first position where wanted starts a character, or npos.
inline std::size_t find_character(std::string_view s, char wanted)
{
    for (std::size_t at = 0; at < s.size(); at = character_end(s, at)) {
        if (s[at] == wanted) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace kevra::fuzz
