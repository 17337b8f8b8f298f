#pragma once
// A window that shows nothing and is never closed, for the benchmarks of whole runs:
// they measure the run, not a window.

#include <cstdint>

#include "run/run_view.h"

namespace kevra {

class SilentView final : public RunView {
public:
    void append_log(const Text&) override {}
    void add_song(const Text&) override {}
    void clear_songs() override {}
    void set_progress_maximum(int32_t) override {}
    int32_t progress_position() override { return position_; }
    void set_progress_position(int32_t position) override { position_ = position; }
    void show_message(const Text&, const Text&) override {}
    Text choose_folder(const Text&, FolderPurpose) override { return {}; }
    void open_folder(const Text&) override {}
    bool stop_requested() override { return false; }

private:
    int32_t position_ = 0;
};

}  // namespace kevra
