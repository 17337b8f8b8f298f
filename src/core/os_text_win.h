#pragma once
// Text as the wide strings of the Win32 ...W functions, which are UTF-16 on Windows.

#include <string>
#include <string_view>

#include "core/text.h"

namespace kevra {

std::wstring text_to_wide(const Text& t);
Text wide_to_text(std::wstring_view wide);

}  // namespace kevra
