#pragma once
// A song's playing time from what its file counts: whole seconds, and only as many as
// the file's bytes can hold. Every format reader gives its length through this.

#include <cstdint>
#include <optional>

namespace kevra {

// units counted at units_per_second, in whole seconds rounded to the nearest (halves
// up). Nothing when units_per_second is 0, or when those seconds are more than
// most_seconds: what the bytes of the file (or of its audio) last at the format's
// lowest plausible rate, which each reader states. A count that claims more comes from
// damaged bytes, not from the audio.
std::optional<int32_t> song_length_seconds(uint64_t units, uint64_t units_per_second, int64_t most_seconds);

}  // namespace kevra
