#pragma once
// The command-line program: one run over the folder its arguments name.

#include <vector>

#include "core/text.h"

namespace kevra::ui::console {

inline constexpr int kExitDone = 0;           // every song ended with its lyric file written or kept
inline constexpr int kExitWriteFailed = 1;    // some lyric file could not be written
inline constexpr int kExitBadUsage = 2;       // bad arguments, or a folder that cannot be read
inline constexpr int kExitLookupFailed = 3;   // every lyric file was written, but some lookup failed
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl+C, as a shell reports SIGINT

// Runs the program for the arguments after its name and returns its exit status.
int run_console_program(const std::vector<Text>& arguments);

}  // namespace kevra::ui::console
