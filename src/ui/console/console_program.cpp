#include "ui/console/console_program.h"

#include <filesystem>
#include <system_error>

#include "batch/batch_run.h"
#include "batch/lyric_source.h"
#include "core/os_text.h"
#include "ui/console/console.h"
#include "ui/console/console_view.h"
#include "ui/console/interrupt.h"
#include "ui/console/options.h"
#include "ui/console/program_version.h"
#include "ui/settings_file.h"

namespace kevra::ui::console {

namespace {

int bad_usage(Console& console, const Text& error)
{
    console.write(ConsoleStream::Error, concat_text("kevra-cli: ", error, "\r\n"));
    console.write(ConsoleStream::Error, kUsage);
    return kExitBadUsage;
}

// Folders are made absolute, so that the log names the songs' folder in full and the
// output folder does not depend on where the program was started: the run creates
// only the levels after a path's first, which for a relative path is a folder of its own.
Text absolute_folder(const Text& folder)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(text_to_path(folder), error);
    return error ? folder : path_to_text(path);
}

// True for a folder whose entries can be listed.
bool is_readable_folder(const Text& folder)
{
    std::error_code error;
    const std::filesystem::path path = text_to_path(folder);
    if (!std::filesystem::is_directory(path, error)) {
        return false;
    }
    const std::filesystem::directory_iterator entries(path, error);
    return !error;
}

// A lyric file that could not be written weighs more than a lookup that failed: the
// one may have lost what the user had, the other left an empty file that a later run
// can fill.
int finished_run_status(const RunCounts& counts)
{
    if (counts.write_failures > 0) {
        return kExitWriteFailed;
    }
    return counts.lookup_failures > 0 ? kExitLookupFailed : kExitDone;
}

}  // namespace

int run_console_program(const std::vector<Text>& arguments)
{
    Console& console = system_console();
    const ParsedArguments parsed = parse_arguments(arguments);
    switch (parsed.request) {
    case Request::Help:
        console.write(ConsoleStream::Output, help_text());
        return kExitDone;
    case Request::Version:
        console.write(ConsoleStream::Output, concat_text("kevra-cli ", kProgramVersion, "\r\n"));
        return kExitDone;
    case Request::BadUsage:
        return bad_usage(console, parsed.error);
    case Request::Run:
        break;
    }

    const RunOptions& options = parsed.options;
    // An empty argument would otherwise name the current folder.
    const Text folder = absolute_folder(options.folder);
    if (options.folder.empty() || !is_readable_folder(folder)) {
        return bad_usage(console, concat_text("cannot read the folder ", options.folder));
    }
    ProgramState state;
    state.output_place = options.output_place;
    if (options.output_place == OutputPlace::Custom) {
        state.custom_output_folder = absolute_folder(options.custom_output_folder);
    }

    const SettingsRead file = read_settings_file(settings_file_path());
    if (!file.error.empty()) {
        console.write(ConsoleStream::Error, concat_text("kevra-cli: ", file.error, "\r\n"));
        return kExitBadUsage;
    }
    const LyricSource lyrics = lyric_source(with_options(file.settings, options));

    catch_interrupt();
    ConsoleView view(console, options.open_file_manager);
    const RunCounts counts = run_folder(view, state, folder, lyrics);
    if (interrupt_requested()) {
        console.write(ConsoleStream::Error, "kevra-cli: stopped by Ctrl+C after the song in hand\r\n");
        return kExitInterrupted;
    }
    return finished_run_status(counts);
}

}  // namespace kevra::ui::console
