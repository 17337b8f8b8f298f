#include "core/text_spacing.h"

#include <cstddef>
#include <string>

namespace kevra {

Text collapse_white_space(const Text& t)
{
    const std::string_view bytes = t.view();
    std::string result;
    result.reserve(bytes.size());
    bool space_pending = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const std::size_t size = is_lead_byte(first) ? 2 : 1;
        if (i + size > bytes.size()) {
            break;
        }
        // No character has a control byte for its second byte: such a lead byte is a
        // stray, and the control byte after it white space.
        if (size == 2 && is_control_byte(static_cast<unsigned char>(bytes[i + 1]))) {
            ++i;
            continue;
        }
        const std::string_view character = bytes.substr(i, size);
        if (character == " " || character == "\xA1\xA1" || (size == 1 && is_control_byte(first))) {
            space_pending = true;
        } else {
            if (space_pending && !result.empty()) {
                result += ' ';
            }
            space_pending = false;
            result.append(character);
        }
        i += size;
    }
    return Text(std::move(result));
}

}  // namespace kevra
