#include "songs/playing_seconds.h"

#include <cmath>

namespace kevra {

std::optional<int32_t> playing_seconds(double seconds, int64_t file_size, int32_t lowest_byte_rate)
{
    // The first test keeps the rounding within int64_t; the second is the bound itself,
    // on the seconds as given.
    if (!(seconds >= 0) || seconds > static_cast<double>(file_size) / lowest_byte_rate + 1) {
        return std::nullopt;
    }
    const int64_t whole = std::llround(seconds);
    if (whole * lowest_byte_rate > file_size || whole > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(whole);
}

}  // namespace kevra
