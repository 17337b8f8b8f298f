#include "songs/song_name.h"

#include <cstddef>

#include "core/path.h"

namespace kevra {

namespace {

// Offset of the extension's "." within name, or the name's length when it has none.
std::size_t extension_start(std::string_view name)
{
    std::size_t start = name.size();
    for (std::size_t i = 0; i < name.size(); i += is_lead_byte(name[i]) ? 2 : 1) {
        if (name[i] == '.') {
            start = i;
        } else if (name[i] == ' ') {
            start = name.size();
        }
    }
    return start;
}

}  // namespace

Text song_base_name(const Text& path, bool with_extension)
{
    const std::string_view name = path.view().substr(file_name_offset(path.view()));
    if (with_extension) {
        return Text(name);
    }
    return Text(name.substr(0, extension_start(name)));
}

}  // namespace kevra
