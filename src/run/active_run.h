#pragma once
// The mark of a run in progress, shared by the scan run and the encoding conversion so
// that neither starts while the other is active.

#include "run/program_state.h"

namespace kevra {

// Marks the run active for as long as it lasts.
class ActiveRun {
public:
    explicit ActiveRun(ProgramState& state) : state_(state) { state_.run_active = true; }
    ~ActiveRun() { state_.run_active = false; }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;

private:
    ProgramState& state_;
};

}  // namespace kevra
