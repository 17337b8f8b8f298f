#pragma once
// The window's pending events, reached through hooks that each front end installs, so
// that the lower layers can let the window breathe without knowing it.

namespace kevra {

struct EventHooks {
    // Handles every waiting event and returns without waiting for more.
    void (*process_events)() = nullptr;
    // True when keyboard or mouse input is waiting.
    bool (*input_waiting)() = nullptr;
};

// Installs the front end's hooks; default hooks do nothing.
void set_event_hooks(const EventHooks& hooks);

void process_events();
bool input_waiting();

// Lets the window handle its pending events, but only when keyboard or mouse input is
// waiting, so that a loop that calls it for every item costs little when none is.
void pump_input();

}  // namespace kevra
