// The Windows window program.

#include <windows.h>

#include "core/fatal.h"
#include "ui/win32/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command)
{
    kevra::install_fatal_handlers();
    return kevra::ui::win32::run_window_program(show_command);
}
