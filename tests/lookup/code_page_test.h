#pragma once
// Which conversions the code page tests run against: Windows' own, or ICU's on the
// other builds. The two differ only in how many U+FFFD stand for a broken UTF-8
// sequence.

namespace kevra {

enum class Converter { Windows, Icu };

Converter this_builds_converter();

}  // namespace kevra
