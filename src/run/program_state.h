#pragma once
// The settings that live for the whole program and that runs read, and the mark of a
// run in progress. What belongs to one run (its folder, songs, output folder and
// counts) lives in the run itself (batch/batch_run.cpp).

#include <cstdint>

#include "run/settings.h"
#include "core/text.h"

namespace kevra {

// Where lyric files go, as the output path choice of the main window offers it.
enum class OutputPlace {
    BesideSongs = 0,   // the run's MP3 folder
    LrcSubfolder = 1,  // the folder "lrc" inside the MP3 folder
    Custom = 2,        // a folder the user chose
};

struct ProgramState {
    OutputPlace output_place = OutputPlace::BesideSongs;
    // The folder chosen for OutputPlace::Custom.
    Text custom_output_folder;
    // What the settings file and the options say, for the runs to read.
    Settings settings;
    // The encoding converter's folders, as its buttons ① and ② chose them; empty until
    // then.
    Text convert_source_folder;
    Text convert_output_folder;
    // True while a batch run or a conversion is active; no other run starts meanwhile.
    bool run_active = false;
};

}  // namespace kevra
