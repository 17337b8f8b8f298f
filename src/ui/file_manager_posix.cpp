/*
 * Builds the xdg-open command line, quoting the folder with its trailing separator as one
 * argument.
 */
#include "ui/file_manager.h"

#include "core/path.h"
#include "core/process.h"

namespace kevra::ui {

Text file_manager_command(const Text& folder)
{
    return concat_text("xdg-open ", quote_argument(with_trailing_separator(folder)));
}

}  // namespace kevra::ui
