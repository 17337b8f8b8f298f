#pragma once
// The about window.

namespace kevra::ui::qt {

// Shows a new about window as a modal dialog without a parent and returns when the
// user has closed it; the main window takes no input meanwhile.
void show_about_window();

}  // namespace kevra::ui::qt
