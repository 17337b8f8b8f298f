#pragma once
// A window's own run view, passed through, that asks the run to stop once its scan has
// listed the songs and readied the progress bar: for the programs that measure how the
// window fills its song list, not how it downloads.

#include <cstdint>

#include "run/run_view.h"

namespace kevra {

class ScanOnlyView final : public RunView {
public:
    explicit ScanOnlyView(RunView& window) : window_(window) {}

    void append_log(const Text& text) override { window_.append_log(text); }
    void add_song(const Text& path) override
    {
        window_.add_song(path);
        ++songs_added_;
    }
    void clear_songs() override { window_.clear_songs(); }
    void set_progress_maximum(int32_t maximum) override
    {
        window_.set_progress_maximum(maximum);
        scanned_ = true;
    }
    int32_t progress_position() override { return window_.progress_position(); }
    void set_progress_position(int32_t position) override { window_.set_progress_position(position); }
    void show_message(const Text& text, const Text& title) override { window_.show_message(text, title); }
    Text choose_folder(const Text& title, FolderPurpose purpose) override
    {
        return window_.choose_folder(title, purpose);
    }
    void open_folder(const Text& folder) override { window_.open_folder(folder); }
    bool stop_requested() override { return scanned_ || window_.stop_requested(); }

    int32_t songs_added() const { return songs_added_; }

private:
    RunView& window_;
    bool scanned_ = false;
    int32_t songs_added_ = 0;
};

}  // namespace kevra
