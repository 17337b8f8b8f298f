/*
 * Collects the command-line arguments after the program's name as Text, reading each one as UTF-8.
 */
#include "ui/console/program_arguments.h"

#include "core/os_text.h"

namespace kevra::ui::console {

std::vector<Text> program_arguments(int argc, char** argv)
{
    std::vector<Text> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(utf8_to_text(argv[i]));
    }
    return arguments;
}

}  // namespace kevra::ui::console
