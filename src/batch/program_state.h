#pragma once
// The state that lives for the whole program and that runs read and write.

#include "core/text.h"

namespace kevra {

// Where lyric files go, as the output path choice of the main window offers it.
enum class OutputPlace {
    BesideSongs = 0,   // the run's MP3 folder
    LrcSubfolder = 1,  // the folder "lrc" inside the MP3 folder
    Custom = 2,        // a folder the user chose
};

struct ProgramState {
    // Full paths of the current run's songs; empty whenever no run is active.
    TextArray song_list;
    // The folder chosen at the last press of the scan button.
    Text mp3_folder;
    OutputPlace output_place = OutputPlace::BesideSongs;
    // The folder chosen for OutputPlace::Custom.
    Text custom_output_folder;
    // Put in front of every lyric file name: empty, or ending with the separator.
    Text output_folder;
    // The encoding converter's folders, as its buttons ① and ② chose them; empty until
    // then.
    Text convert_source_folder;
    Text convert_output_folder;
    // True while a batch run or a conversion is active; no other run starts meanwhile.
    bool run_active = false;
};

}  // namespace kevra
