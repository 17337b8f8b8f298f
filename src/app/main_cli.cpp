// The command-line program, on Linux and as a Windows console program.

#include "core/fatal.h"
#include "ui/console/console_program.h"
#include "ui/console/program_arguments.h"

int main(int argc, char** argv)
{
    kevra::install_fatal_handlers();
    return kevra::ui::console::run_console_program(kevra::ui::console::program_arguments(argc, argv));
}
