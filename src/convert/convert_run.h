#pragma once
// The encoding converter: every lyric file (*.lrc, *.txt) directly in a source folder
// is written into an output folder under the same name, in GBK or UTF-8
// (lyric_conversion.h). Its window buttons ① and ② choose the two folders, ③ converts.

#include <cstdint>

#include "convert/lyric_conversion.h"
#include "run/program_state.h"
#include "run/run_view.h"

namespace kevra {

struct ConvertCounts {
    int32_t files = 0;         // the lyric files found in the source folder
    int32_t converted = 0;     // written in the target encoding
    int32_t copied = 0;        // already in it, copied unchanged
    int32_t unrecognized = 0;  // of no encoding recognized, copied unchanged
    int32_t failed = 0;        // could not be read or written

    friend bool operator==(const ConvertCounts&, const ConvertCounts&) = default;
};

enum class ConvertEnd {
    Done,          // every file was handled (some may have failed)
    Busy,          // another run was active; nothing was done
    NoSource,      // the source folder cannot be read
    SameFolder,    // the output folder is the source folder; nothing was written
    NoOutput,      // the output folder cannot be created
    Stopped,       // the window asked to close; stopped after the file in hand
};

struct ConvertResult {
    ConvertEnd end = ConvertEnd::Done;
    ConvertCounts counts;
};

// Converts every lyric file directly in source into output, which is created when
// missing, with a log line per file and a summary line, and lets the window handle its
// events after every file. Files are written whole or not at all, and no file of the
// source folder is changed. The output folder may not be the source folder, however
// either is spelt; that is refused with a message before anything is written, as are
// a source folder that cannot be read and an output folder that cannot be created.
// Marks the run active, and does nothing while another run is.
ConvertResult convert_folder(RunView& view, ProgramState& state, const Text& source, const Text& output,
                             TargetEncoding target);

// The log lines that name the two folders.
Text source_folder_line(const Text& folder);
Text output_folder_line(const Text& folder, TargetEncoding target);

// Button ①: asks for the source folder, keeps it in the program state and logs it; a
// cancelled choice keeps the folder chosen before.
void choose_convert_source(RunView& view, ProgramState& state);
// Button ②: the same for the output folder.
void choose_convert_output(RunView& view, ProgramState& state);
// Button ③: converts the chosen folders into GBK; without them, says which is missing.
void convert_run(RunView& view, ProgramState& state);

}  // namespace kevra
