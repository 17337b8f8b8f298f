#pragma once
// What the tag writer tests share beyond running programs: mutagen's reading of a
// song's length, and the timed lines of a SYLT frame as write_tags.py takes them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "songs/tag_writers/run_program.h"

namespace kevra::testing {

// The playing time mutagen reads from the song at path, in seconds; negative when it
// reads none.
inline double mutagen_length(const std::string& path)
{
    const std::optional<std::string> printed = output_of({KEVRA_PYTHON, KEVRA_MUTAGEN_LENGTH_SCRIPT, path});
    return printed ? std::stod(*printed) : -1;
}

// The argument of write_tags.py for the entries of a SYLT frame: "STAMP:TEXT" (the
// text in hexadecimal) joined by ",".
struct TimedLine {
    uint32_t stamp;
    std::string text;
};
inline std::string timed_lines_argument(const std::vector<TimedLine>& lines)
{
    std::string out;
    for (const TimedLine& line : lines) {
        out += (out.empty() ? "" : ",") + std::to_string(line.stamp) + ":" + hex(line.text);
    }
    return out;
}

}  // namespace kevra::testing
