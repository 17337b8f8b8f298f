/*
 * Hides a file on Windows by giving its converted path the hidden attribute.
 */
#include "core/hidden_file.h"

#include <windows.h>

#include "core/os_text.h"

namespace kevra::testing {

void mark_hidden(const Text& path)
{
    SetFileAttributesW(text_to_path(path).c_str(), FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace kevra::testing
