#include "core/events.h"

namespace kevra {

namespace {

// Constant-initialised, so a hook call made while static objects are still being
// constructed finds the default hooks.
constinit EventHooks installed_hooks;

}  // namespace

void set_event_hooks(const EventHooks& hooks)
{
    installed_hooks = hooks;
}

void process_events()
{
    if (installed_hooks.process_events != nullptr) {
        installed_hooks.process_events();
    }
}

bool input_waiting()
{
    return installed_hooks.input_waiting != nullptr && installed_hooks.input_waiting();
}

void pump_input()
{
    if (input_waiting()) {
        process_events();
    }
}

}  // namespace kevra
