#pragma once
// How the main window's controls follow the window when the user makes it larger than
// its described size: the song list and the log take the extra room, the buttons and
// the side panel keep their sizes and their distance from the right edge. At the
// described size every control sits exactly where the window description puts it.

#include <cstdint>

#include "ui/main_window_rules.h"
#include "ui/window_description.h"

namespace kevra::ui {

// How much larger than its smallest size the main window is, in description pixels.
struct Growth {
    int32_t width = 0;
    int32_t height = 0;
};

// Where control of the main window sits when the window has grown by growth. The
// panel's controls move with the right edge too, so with the panel hidden they stay
// just beyond it, out of sight, whatever the window's size.
ControlPlace grown_place(const ControlDescription& control, Growth growth);

// The growth of a main window whose outer size is width x height in description
// pixels, with the side panel in state panel. Never below nothing: a window manager
// may hand out a size below the smallest for a moment.
Growth growth_of(int32_t width, int32_t height, const PanelState& panel);

}  // namespace kevra::ui
