#pragma once
// What users read about kevra-cli's options and exit statuses, written once: the help
// text is made from these tables, and a test holds the manual page and the README to
// them, so that the three never say different things.

#include <cstdint>
#include <span>

#include "core/text.h"

namespace kevra::ui::console {

inline constexpr int kExitDone = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitBadUsage = 2;
inline constexpr int kExitLookupFailed = 3;
// As a shell reports a program ended by SIGINT.
inline constexpr int kExitInterrupted = 130;

// An option as the help shows it ("--output beside", "--lrclib URL") and what it does,
// in one or more sentences.
struct OptionMeaning {
    const char* name;
    const char* meaning;
};

struct ExitStatusMeaning {
    int status;
    const char* meaning;
};

// A download run's options and exit statuses, in the order the help lists them.
std::span<const OptionMeaning> download_options();
std::span<const ExitStatusMeaning> download_exit_statuses();
// The same for "kevra-cli convert".
std::span<const OptionMeaning> convert_options();
std::span<const ExitStatusMeaning> convert_exit_statuses();

// The help's lines for them: each name indented by two spaces, its meaning from the
// column given (two spaces after a name that reaches it), wrapped within 80 columns.
Text option_lines(std::span<const OptionMeaning> options, int32_t column);
Text exit_status_lines(std::span<const ExitStatusMeaning> statuses);

}  // namespace kevra::ui::console
