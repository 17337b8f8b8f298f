/*
 * Runs kevra-cli once. A first argument naming the convert command goes to the convert program;
 * otherwise the arguments are parsed, and help, version or a usage error is answered at once. A
 * run checks the folder, fills ProgramState with the output place and the loaded settings, and
 * builds the lyric source from those settings. It then passes the folder, the state and the source
 * to run_folder with a ConsoleView, and the counts returned, or an interrupt, give the exit
 * status.
 */
#include "ui/console/console_program.h"

#include "run/batch_run.h"
#include "run/lyric_source.h"
#include "core/directories.h"
#include "core/product.h"
#include "ui/console/console.h"
#include "ui/console/console_view.h"
#include "ui/console/convert_options.h"
#include "ui/console/convert_program.h"
#include "ui/console/folder_arguments.h"
#include "ui/console/interrupt.h"
#include "ui/console/options.h"
#include "ui/settings_file.h"

namespace kevra::ui::console {

namespace {

int bad_usage(Console& console, const Text& error)
{
    // The error line comes first and then the usage text, both on standard error, so standard
    // output holds only the log.
    console.write(ConsoleStream::Error, concat_text("kevra-cli: ", error, "\r\n"));
    console.write(ConsoleStream::Error, usage_text());
    return kExitBadUsage;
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
    // Only the first argument is compared, so a download run over a folder named convert must name
    // it another way, such as ./convert.
    if (!arguments.empty() && arguments.front().view() == kConvertCommand) {
        return run_convert_program(console, std::vector<Text>(arguments.begin() + 1, arguments.end()));
    }
    const ParsedArguments parsed = parse_arguments(arguments);
    switch (parsed.request) {
    case Request::Help:
        console.write(ConsoleStream::Output, concat_text(help_text(), "\r\n", convert_help_text()));
        return kExitDone;
    case Request::Version:
        console.write(ConsoleStream::Output, concat_text("kevra-cli ", kProductVersion, "\r\n"));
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

    const ProgramSettings loaded = load_program_settings(state, settings_file_path(), options.settings);
    if (!loaded.error.empty()) {
        // Unlike a usage error, a bad settings file gets its message alone, without the usage
        // text.
        console.write(ConsoleStream::Error, concat_text("kevra-cli: ", loaded.error, "\r\n"));
        return kExitBadUsage;
    }
    const std::unique_ptr<LyricSource> lyrics = lyric_source(state.settings);

    // The Ctrl+C handler is set before the run starts, so both the view's stop_requested and the
    // check below see it.
    catch_interrupt();
    ConsoleView view(console, options.open_file_manager);
    const RunCounts counts = run_folder(view, state, folder, *lyrics);
    // An interrupt outranks the counts, whatever failures the run had before it stopped.
    if (interrupt_requested()) {
        console.write(ConsoleStream::Error, "kevra-cli: stopped by Ctrl+C\r\n");
        return kExitInterrupted;
    }
    return finished_run_status(counts);
}

}  // namespace kevra::ui::console
