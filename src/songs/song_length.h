#pragma once
// A song's playing time from what its container counts, bounded by the file's size.

#include <cstdint>
#include <optional>

namespace kevra {

// units at units_per_second, in whole seconds rounded to the nearest. Nothing when
// units_per_second is 0, or when the time is more than size bytes could hold at
// lowest_byte_rate (bytes a second), the lowest rate the format's audio comes at: a
// count that claims more comes from damaged bytes, not from the audio.
std::optional<int32_t> song_length_seconds(uint64_t units, uint64_t units_per_second, int64_t size,
                                           int64_t lowest_byte_rate);

}  // namespace kevra
