#pragma once
// The thread's message loops: the program's own, the about window's modal one, and the
// pending-message pass that the batch run makes while it works.

#include <windows.h>

namespace kevra::ui::win32 {

// Handles messages until window has been destroyed. A quit message ends the loop
// early and is left queued, so that every loop around this one ends as well.
void run_until_destroyed(HWND window);

// Handles every message waiting in the queue and returns as soon as none is left,
// without waiting for more; a quit message stops it and stays queued.
void process_pending_messages();

// Points the lower layers' event hooks (process_events, input_waiting) at this
// thread's message queue.
void install_event_hooks();

}  // namespace kevra::ui::win32
