#pragma once
// What users read about kevra-cli's options and exit statuses, written once: the help
// text is made from these tables, and a test holds the manual page and the README to
// them, so that the three never say different things.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    std::string_view name;
    std::string_view meaning;
};

struct ExitStatusMeaning {
    int status;
    const char* meaning;
};

// A download run's options and exit statuses, in the order the help lists them; the
// options are the settings' rows (run/setting_table.h) between those of the output
// folder and those that are no setting.
std::span<const OptionMeaning> download_options();
std::span<const ExitStatusMeaning> download_exit_statuses();
// The same for "kevra-cli convert".
std::span<const OptionMeaning> convert_options();
std::span<const ExitStatusMeaning> convert_exit_statuses();

// The help's lines for them: each name indented by two spaces, its meaning from the
// column given (two spaces after a name that reaches it), wrapped within 80 columns.
Text option_lines(std::span<const OptionMeaning> options, int32_t column);
Text exit_status_lines(std::span<const ExitStatusMeaning> statuses);

// start, then each of parts after a space, as lines of at most 80 columns where the
// parts allow: a part that would reach past the 80th column begins a new line indented
// to the column indent. Each line ends with a line break.
Text wrapped_lines(std::string_view start, std::span<const std::string> parts, int32_t indent);
// The words of text (cut at spaces), for wrapped_lines.
std::vector<std::string> words_of(std::string_view text);

}  // namespace kevra::ui::console
