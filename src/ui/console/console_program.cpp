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

namespace kevra::ui::console {

namespace {

int bad_usage(Console& console, const Text& error)
{
    console.write(ConsoleStream::Error, concat_text("kevra-cli: ", error, "\r\n"));
    console.write(ConsoleStream::Error, kUsage);
    return kExitBadUsage;
}

// The folder as an absolute path, so that the log names it in full and the lyric
// folders made inside it do not depend on where the program was started; empty when
// it is no folder whose entries can be listed.
Text readable_folder(const Text& folder)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(text_to_path(folder), error);
    if (error || folder.empty() || !std::filesystem::is_directory(path, error)) {
        return {};
    }
    const std::filesystem::directory_iterator entries(path, error);
    return error ? Text() : path_to_text(path);
}

// A custom output folder is made absolute too: the run creates only the levels after
// the first, which for a relative path is a folder of its own.
Text absolute_folder(const Text& folder)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(text_to_path(folder), error);
    return error ? folder : path_to_text(path);
}

}  // namespace

int run_console_program(const std::vector<Text>& arguments)
{
    Console& console = system_console();
    const ParsedArguments parsed = parse_arguments(arguments);
    switch (parsed.request) {
    case Request::Help:
        console.write(ConsoleStream::Output, kHelp);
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
    const Text folder = readable_folder(options.folder);
    if (folder.empty()) {
        return bad_usage(console, concat_text("cannot read the folder ", options.folder));
    }
    ProgramState state;
    state.output_place = options.output_place;
    if (options.output_place == OutputPlace::Custom) {
        state.custom_output_folder = absolute_folder(options.custom_output_folder);
    }

    catch_interrupt();
    ConsoleView view(console, options.open_file_manager);
    const RunCounts counts = run_folder(view, state, folder, site_lyric_source(options.source));
    if (interrupt_requested()) {
        console.write(ConsoleStream::Error, "kevra-cli: stopped by Ctrl+C after the song in hand\r\n");
        return kExitInterrupted;
    }
    return counts.write_failures > 0 ? kExitWriteFailed : kExitDone;
}

}  // namespace kevra::ui::console
