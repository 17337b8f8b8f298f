/*
 * Runs the command line's encoding conversion: it parses the arguments after "convert", answers
 * help or bad usage with a message, and checks the two folders. It then hands the run to
 * convert_folder with a console view and maps how the run ended to an exit status.
 */
#include "ui/console/convert_program.h"

#include "convert/convert_run.h"
#include "core/directories.h"
#include "ui/console/console_program.h"
#include "ui/console/console_view.h"
#include "ui/console/convert_options.h"
#include "ui/console/folder_arguments.h"
#include "ui/console/interrupt.h"

namespace kevra::ui::console {

namespace {

// Reports a usage error on standard error, prefixed with the command's name and followed by the
// usage line, and gives the bad-usage status.
int bad_usage(Console& console, const Text& error)
{
    console.write(ConsoleStream::Error, concat_text("kevra-cli convert: ", error, "\r\n"));
    console.write(ConsoleStream::Error, kConvertUsage);
    return kExitBadUsage;
}

// A run that finished with any failed file, or that had no output folder, counts as a write
// failure; Busy, NoSource and SameFolder fall through to bad usage.
int finished_status(const ConvertResult& result)
{
    switch (result.end) {
    case ConvertEnd::Done:
        return result.counts.failed > 0 ? kExitWriteFailed : kExitDone;
    case ConvertEnd::NoOutput:
        return kExitWriteFailed;
    case ConvertEnd::Stopped:
        return kExitInterrupted;
    case ConvertEnd::Busy:
    case ConvertEnd::NoSource:
    case ConvertEnd::SameFolder:
        break;
    }
    return kExitBadUsage;
}

}  // namespace

int run_convert_program(Console& console, const std::vector<Text>& arguments)
{
    const ParsedConvertArguments parsed = parse_convert_arguments(arguments);
    if (parsed.request == ConvertRequest::Help) {
        console.write(ConsoleStream::Output, convert_help_text());
        return kExitDone;
    }
    if (parsed.request == ConvertRequest::BadUsage) {
        return bad_usage(console, parsed.error);
    }
    const ConvertOptions& options = parsed.options;
    // An empty argument would otherwise name the current folder.
    const Text source = absolute_folder(options.source);
    if (options.source.empty() || !is_readable_folder(source)) {
        return bad_usage(console, concat_text("cannot read the folder ", options.source));
    }
    if (options.output.empty()) {
        return bad_usage(console, "OUTPUT is empty");
    }
    const Text output = absolute_folder(options.output);

    // The handler is installed only once the arguments have passed every check.
    catch_interrupt();
    ConsoleView view(console, false);
    view.append_log(source_folder_line(source));
    view.append_log(output_folder_line(output, options.target));
    ProgramState state;
    const ConvertResult result = convert_folder(view, state, source, output, options.target);
    if (result.end == ConvertEnd::Stopped) {
        console.write(ConsoleStream::Error, "kevra-cli: stopped by Ctrl+C after the file in hand\r\n");
    }
    return finished_status(result);
}

}  // namespace kevra::ui::console
