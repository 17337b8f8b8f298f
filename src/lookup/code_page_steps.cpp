/*
 * Chains the platform steps through UTF-16 to convert between code page 936 and UTF-8.
 */
#include "lookup/code_page_steps.h"

namespace kevra {

ByteSet gbk_to_utf8(const Text& t)
{
    return utf16_to_utf8(gbk_to_utf16(t));
}

Text utf8_to_gbk(const ByteSet& b)
{
    return utf16_to_gbk(utf8_to_utf16(b));
}

}  // namespace kevra
