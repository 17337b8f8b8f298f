#include "core/path.h"

namespace kevra {

bool ends_with_separator(const Text& path)
{
    bool separator_last = false;
    for (int32_t i = 0; i < path.length(); i += is_lead_byte(path.byte(i)) ? 2 : 1) {
        separator_last = path.byte(i) == static_cast<unsigned char>(kPathSeparator[0]);
    }
    return separator_last;
}

Text with_trailing_separator(const Text& path)
{
    return ends_with_separator(path) ? path : concat_text(path, kPathSeparator);
}

}  // namespace kevra
