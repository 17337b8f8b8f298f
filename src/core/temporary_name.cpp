#include "core/temporary_name.h"

#include <cstdio>
#include <random>

#include "core/path.h"

namespace kevra {

namespace {

// The length of the folder part of path, its last separator included; 0 when path
// names no folder. A second byte of a two-byte character is never a separator.
std::size_t folder_length(const Text& path)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < path.view().size(); ++i) {
        const char byte = path.view()[i];
        if (is_lead_byte(static_cast<unsigned char>(byte))) {
            ++i;
        } else if (byte == kPathSeparator[0] || byte == '/') {
            length = i + 1;
        }
    }
    return length;
}

}  // namespace

Text temporary_name_beside(const Text& path)
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    char piece[32];
    std::snprintf(piece, sizeof piece, ".kevra-%016llx.tmp", static_cast<unsigned long long>(random()));
    return concat_text(path.view().substr(0, folder_length(path)), piece);
}

}  // namespace kevra
