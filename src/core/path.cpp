#include "core/path.h"

namespace kevra {

namespace {

// Calls visit with the offset of every character of path in turn; a GBK character's
// second byte is never visited, so a second byte of 0x5C is not taken for a backslash.
template <typename Visit>
void for_each_character(std::string_view path, Visit visit)
{
    for (std::size_t i = 0; i < path.size(); i += is_lead_byte(static_cast<unsigned char>(path[i])) ? 2 : 1) {
        visit(i);
    }
}

}  // namespace

bool ends_with_separator(const Text& path)
{
    bool separator_last = false;
    for_each_character(path.view(), [&](std::size_t i) { separator_last = path.view()[i] == kPathSeparator[0]; });
    return separator_last;
}

std::size_t file_name_offset(std::string_view path)
{
    std::size_t start = 0;
    for_each_character(path, [&](std::size_t i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(path[at]); };
        if (is_name_mark(byte(i)) && i + 1 < path.size() && !is_name_mark(byte(i + 1))) {
            start = i + 1;
        }
    });
    return start;
}

Text with_trailing_separator(const Text& path)
{
    return ends_with_separator(path) ? path : concat_text(path, kPathSeparator);
}

}  // namespace kevra
