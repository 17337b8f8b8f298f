#pragma once
// The window's pending events, reached through hooks that each front end installs, so
// that the lower layers can let the window breathe without knowing it. Only the thread
// that installed the hooks (the window's) handles events: on any other thread, such as
// a run's lookup workers, these calls do nothing, so that a worker's network wait never
// runs a window handler.

#include <chrono>

namespace kevra {

struct EventHooks {
    // Handles every waiting event and returns without waiting for more.
    void (*process_events)() = nullptr;
    // True when keyboard or mouse input is waiting.
    bool (*input_waiting)() = nullptr;
};

// Installs the front end's hooks for the calling thread; default hooks do nothing.
// Called once, before any other thread starts.
void set_event_hooks(const EventHooks& hooks);
// The hooks installed last, so that a measuring tool can wrap the window's own.
EventHooks installed_event_hooks();

void process_events();
bool input_waiting();

// Lets the window handle its pending events, but only when keyboard or mouse input is
// waiting, so that a loop that calls it for every item costs little when none is.
void pump_input();

// Lets the window handle its pending events from a long loop on its thread: a tick
// handles them when input is waiting (as pump_input does) or the last pass of this
// pacer is kEventPace ago, so that the window also keeps painting through a loop of
// many thousand steps.
class EventPacer {
public:
    static constexpr std::chrono::milliseconds kEventPace{10};

    void tick();

private:
    std::chrono::steady_clock::time_point last_pass_ = std::chrono::steady_clock::now();
};

}  // namespace kevra
