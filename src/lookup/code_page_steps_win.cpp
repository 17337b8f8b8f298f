// The conversion steps through the Windows code page conversions. Each one asks for
// the size of its result first and then converts into a buffer of exactly that size.

#include <windows.h>

#include "lookup/code_page_steps.h"

namespace kevra {

namespace {

constexpr UINT kGbk = 936;

const wchar_t* units_of(const ByteSet& u)
{
    return reinterpret_cast<const wchar_t*>(u.data());
}

wchar_t* units_of(ByteSet& u)
{
    return reinterpret_cast<wchar_t*>(u.data());
}

int whole_units(const ByteSet& u)
{
    return bytes_length(u) / 2;
}

}  // namespace

ByteSet gbk_to_utf16(const Text& t)
{
    // The empty text arrives as a null pointer, which the call refuses: its size is 0.
    const int n = MultiByteToWideChar(kGbk, 0, t.c_str_or_null(), -1, nullptr, 0);
    ByteSet units = blank_bytes(2 * n);
    MultiByteToWideChar(kGbk, 0, t.c_str_or_null(), -1, units_of(units), n);
    return units;
}

ByteSet utf16_to_utf8(const ByteSet& u)
{
    const int n = whole_units(u);
    const int m = WideCharToMultiByte(CP_UTF8, 0, units_of(u), n, nullptr, 0, nullptr, nullptr);
    ByteSet bytes = blank_bytes(m);
    WideCharToMultiByte(CP_UTF8, 0, units_of(u), n, reinterpret_cast<char*>(bytes.data()), m, nullptr, nullptr);
    return bytes;
}

ByteSet utf8_to_utf16(const ByteSet& b)
{
    const auto* bytes = reinterpret_cast<const char*>(b.data());
    const int w = MultiByteToWideChar(CP_UTF8, 0, bytes, bytes_length(b), nullptr, 0);
    ByteSet units = blank_bytes(2 * w);
    MultiByteToWideChar(CP_UTF8, 0, bytes, bytes_length(b), units_of(units), w);
    return units;
}

Text utf16_to_gbk(const ByteSet& u)
{
    const int n = whole_units(u);
    const int m = WideCharToMultiByte(kGbk, WC_COMPOSITECHECK, units_of(u), n, nullptr, 0, nullptr, nullptr);
    ByteSet bytes = blank_bytes(m);
    WideCharToMultiByte(kGbk, WC_COMPOSITECHECK, units_of(u), n, reinterpret_cast<char*>(bytes.data()), m, nullptr,
                        nullptr);
    return read_text_in_bytes(bytes);
}

}  // namespace kevra
