#include "songs/song_length.h"

#include <limits>

namespace kevra {

std::optional<int32_t> song_length_seconds(uint64_t units, uint64_t units_per_second, int64_t most_seconds)
{
    if (units_per_second == 0 || most_seconds < 0) {
        return std::nullopt;
    }
    // Whole seconds and the rest apart, so that no sum overflows however large units is.
    const uint64_t remainder = units % units_per_second;
    const uint64_t seconds = units / units_per_second + (remainder >= units_per_second - remainder ? 1 : 0);
    if (seconds > static_cast<uint64_t>(most_seconds) ||
        seconds > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<int32_t>(seconds);
}

}  // namespace kevra
