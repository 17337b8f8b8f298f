#pragma once
// A song's playing time as the details give it: whole seconds, and only one the file
// can hold.

#include <cstdint>
#include <optional>

namespace kevra {

// seconds rounded to whole seconds, or nothing when that is negative, not a number, or
// longer than file_size bytes last at lowest_byte_rate bytes a second (the format's
// lowest plausible rate): a header that claims more than the bytes can hold is damaged.
std::optional<int32_t> playing_seconds(double seconds, int64_t file_size, int32_t lowest_byte_rate);

}  // namespace kevra
