/*
 * Walks a folder's characters to see whether the last one is the separator, and appends one only
 * when it is not.
 */
#include "batch/folder_text.h"

#include "core/path.h"

namespace kevra {

bool ends_with_separator_character(const Text& folder)
{
    bool separator_last = false;
    // A lead byte's second byte is stepped over, never tested alone.
    for (int32_t i = 0; i < folder.length(); i += is_lead_byte(folder.byte(i)) ? 2 : 1) {
        separator_last = folder.byte(i) == static_cast<unsigned char>(kPathSeparator);
    }
    return separator_last;
}

Text with_trailing_separator(const Text& folder)
{
    if (ends_with_separator_character(folder)) {
        return folder;
    }
    const char separator[] = {kPathSeparator, 0};
    return concat_text(folder, separator);
}

}  // namespace kevra
