/*
 * Turns a folder argument into an absolute path.
 */
#include "ui/console/folder_arguments.h"

#include <filesystem>
#include <system_error>

#include "core/os_text.h"

namespace kevra::ui::console {

Text absolute_folder(const Text& folder)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(text_to_path(folder), error);
    // When the path cannot be made absolute, the argument is returned as given.
    return error ? folder : path_to_text(path);
}

}  // namespace kevra::ui::console
