#pragma once
// The event hooks of core/events.h for a Qt program.

namespace kevra::ui::qt {

// Installs Qt's event handling as the program's process_events and input_waiting.
// Called once the QApplication exists.
void install_event_hooks();

}  // namespace kevra::ui::qt
