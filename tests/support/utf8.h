#pragma once
// UTF-8 in tests. Plain literals are GBK bytes, which cannot spell a character that
// GBK lacks, so such names are written as u8 literals and read through this.

#include <string_view>

namespace kevra::testing {

inline std::string_view utf8_chars(std::u8string_view utf8)
{
    return {reinterpret_cast<const char*>(utf8.data()), utf8.size()};
}

}  // namespace kevra::testing
