#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/fatal.h"
#include "core/os_text.h"

namespace kevra {

namespace {

[[noreturn]] void show_and_exit(const wchar_t* message)
{
    MessageBoxW(nullptr, message, L"Kevra", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(EXIT_FAILURE);
}

}  // namespace

void fatal_error(std::string_view what)
{
    const std::u16string message = text_to_utf16(Text(what));
    show_and_exit(reinterpret_cast<const wchar_t*>(message.c_str()));
}

void fatal_out_of_memory()
{
    // A wide literal, since converting a text would need the memory that is missing.
    show_and_exit(L"内存不足，程序无法继续运行。");
}

}  // namespace kevra
