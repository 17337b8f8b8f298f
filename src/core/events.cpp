#include "core/events.h"

#include <thread>

namespace kevra {

namespace {

// Constant-initialised, so a hook call made while static objects are still being
// constructed finds the default hooks.
constinit EventHooks installed_hooks;
// The thread whose events the hooks handle.
std::thread::id window_thread;

bool on_window_thread()
{
    return std::this_thread::get_id() == window_thread;
}

}  // namespace

void set_event_hooks(const EventHooks& hooks)
{
    installed_hooks = hooks;
    window_thread = std::this_thread::get_id();
}

EventHooks installed_event_hooks()
{
    return installed_hooks;
}

void process_events()
{
    if (installed_hooks.process_events != nullptr && on_window_thread()) {
        installed_hooks.process_events();
    }
}

bool input_waiting()
{
    return installed_hooks.input_waiting != nullptr && on_window_thread() && installed_hooks.input_waiting();
}

void pump_input()
{
    if (input_waiting()) {
        process_events();
    }
}

void EventPacer::tick()
{
    if (input_waiting() || std::chrono::steady_clock::now() - last_pass_ >= kEventPace) {
        process_events();
        last_pass_ = std::chrono::steady_clock::now();
    }
}

}  // namespace kevra
