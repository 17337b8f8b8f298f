#pragma once
// What the batch run needs of its window. The Qt window, the Win32 window, the
// command-line program and the tests each implement it; the run itself knows no UI.

#include <cstdint>

#include "core/text.h"

namespace kevra {

// What a folder is chosen for. The window's browser opens at the folder last chosen
// for the same purpose, so each purpose is asked for by its own name.
enum class FolderPurpose {
    ScanFolder,     // the scan's folder of songs
    ConvertSource,  // the converter's folder of garbled lyric files
    ConvertOutput,  // the converter's output folder
    CustomOutput,   // the output path choice's own folder ("自定义")
};

class RunView {
public:
    virtual ~RunView() = default;

    // Inserts text at the very end of the log, with nothing added, and shows the end.
    virtual void append_log(const Text& text) = 0;
    virtual void add_song(const Text& path) = 0;
    virtual void clear_songs() = 0;
    virtual void set_progress_maximum(int32_t maximum) = 0;
    virtual int32_t progress_position() = 0;
    virtual void set_progress_position(int32_t position) = 0;
    // Shows a message box with the information icon and a single OK button, and
    // returns when the user has closed it.
    virtual void show_message(const Text& text, const Text& title) = 0;
    // The folder browser under title, for purpose: the chosen folder's full path, or
    // the empty text on cancel.
    virtual Text choose_folder(const Text& title, FolderPurpose purpose) = 0;
    // Shows folder in the system's file manager, without waiting for it.
    virtual void open_folder(const Text& folder) = 0;
    // True once the user has asked to close the window (or pressed Ctrl+C): the
    // download run then stops at once, abandoning its lookups in flight; the
    // conversion stops after the file in hand.
    virtual bool stop_requested() = 0;
};

}  // namespace kevra
