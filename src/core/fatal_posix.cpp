#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/fatal.h"
#include "core/os_text.h"

namespace kevra {

void fatal_error(std::string_view what)
{
    const std::string message = "Kevra: " + text_to_utf8(Text(what)) + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::abort();
}

void fatal_out_of_memory()
{
    // A UTF-8 literal, since converting a text would need the memory that is missing.
    static constexpr char8_t message[] = u8"Kevra: 内存不足，程序无法继续运行。\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    std::abort();
}

}  // namespace kevra
