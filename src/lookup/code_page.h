#pragma once
// The keyword site's encodings: its search keyword goes out as percent-encoded UTF-8,
// and its pages come back as UTF-8 in which "%" escapes may stand. Neither operation
// fails; bytes that do not convert are replaced, never the whole result.

#include <string_view>

#include "core/text.h"

namespace kevra {

// bytes with every byte but the ASCII digits and letters written as "%" and two
// upper-case hexadecimal digits: safe as a query value, whatever the bytes are.
Text percent_encode(std::string_view bytes);

// The UTF-8 form of keyword with every byte but the ASCII digits and letters written
// as "%" and two upper-case hexadecimal digits. The empty keyword gives the empty text.
Text encode_keyword(const Text& keyword);

// The page with its "%" escapes turned into bytes, read as UTF-8 and given back in
// code page 936.
Text decode_page(const Text& page);

}  // namespace kevra
