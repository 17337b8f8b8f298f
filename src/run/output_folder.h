#pragma once
// The folder that lyric files are written to.

#include "run/program_state.h"
#include "core/text.h"

namespace kevra {

// The output folder for a place: the MP3 folder itself, its sub-folder "lrc", or the
// custom folder. Always empty (no folder known yet) or ending with the separator, so
// that a lyric file's name can follow it directly; a root keeps its one separator.
Text output_folder_for(OutputPlace place, const Text& mp3_folder, const Text& custom_folder);

}  // namespace kevra
