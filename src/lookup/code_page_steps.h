#pragma once
// The conversion steps between code page 936 (Text), UTF-16 and UTF-8 on which the
// keyword site's encodings are built. UTF-16 is held in a ByteSet as little-endian
// 16-bit units. Every step reads all of its input and never fails: bytes that are not
// valid in their code page and characters that code page 936 lacks are replaced, as
// the Windows conversions replace them, and the rest converts. Each platform file
// defines the four single steps; code_page_steps.cpp joins them into the other two.

#include "core/bytes.h"
#include "core/text.h"

namespace kevra {

// t and its terminator as UTF-16: the result ends with one zero unit, unless t is
// empty, which gives the empty ByteSet. A byte that starts no character of code page
// 936 becomes "?"; so does a lead byte with the byte after it when that byte cannot be
// its second (a zero byte stays).
ByteSet gbk_to_utf16(const Text& t);

// Every whole unit of u as UTF-8, the zero unit carried through as a zero byte. A
// surrogate without its partner becomes U+FFFD.
ByteSet utf16_to_utf8(const ByteSet& u);

// t as UTF-8, ended by one zero byte; the empty text gives the empty ByteSet.
ByteSet gbk_to_utf8(const Text& t);

// The bytes of b as UTF-16, no terminator added. Bytes that are not valid UTF-8
// become U+FFFD; how many U+FFFD a broken sequence gives is the platform's own (see
// the tests' table of malformed input).
ByteSet utf8_to_utf16(const ByteSet& b);

// Every whole unit of u in code page 936, up to the first zero unit. A base letter
// followed by one combining mark becomes the composed character where code page 936
// maps it (further marks stay apart); a unit that code page 936 does not map becomes
// "?", so a character beyond U+FFFF gives two.
Text utf16_to_gbk(const ByteSet& u);

// The bytes of b, read as UTF-8, in code page 936.
Text utf8_to_gbk(const ByteSet& b);

}  // namespace kevra
