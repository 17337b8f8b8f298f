/*
 * Starts the platform's file-manager command for a folder without waiting.
 */
#include "ui/file_manager.h"

#include "core/process.h"

namespace kevra::ui {

void open_in_file_manager(const Text& folder)
{
    run_program(file_manager_command(folder), false);
}

}  // namespace kevra::ui
