/*
 * Builds explorer's command line, with the folder and its trailing separator inside the quotation
 * marks.
 */
#include "ui/file_manager.h"

#include "core/path.h"

namespace kevra::ui {

Text file_manager_command(const Text& folder)
{
    return concat_text("explorer /n,/root,\"", with_trailing_separator(folder), "\"");
}

}  // namespace kevra::ui
