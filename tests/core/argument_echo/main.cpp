// A program for the tests of run_program: it writes the arguments it was given after
// the first to the file that the first names, each in UTF-8 and followed by a zero
// byte, so that a test can read back exactly what arrived.

#include <string>
#include <vector>

#include "argument_echo/arguments.h"
#include "core/disk_file.h"
#include "core/os_text.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = utf8_arguments(argc, argv);
    if (arguments.size() < 2) {
        return 2;
    }
    std::string record;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        record += arguments[i];
        record += '\0';
    }
    return kevra::disk::replace_contents(kevra::utf8_to_text(arguments[1]), record) ? 0 : 1;
}
