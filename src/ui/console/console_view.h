#pragma once
// The run as a terminal shows it: the log on standard output, and a progress bar with
// the song in hand on standard error while that is a terminal.

#include <cstdint>
#include <vector>

#include "run/run_view.h"
#include "ui/console/console.h"

namespace kevra::ui::console {

class ConsoleView final : public RunView {
public:
    // open_file_manager: whether the file manager is shown the output folder at the end.
    ConsoleView(Console& console, bool open_file_manager);

    void append_log(const Text& text) override;
    void add_song(const Text& path) override;
    void clear_songs() override;
    void set_progress_maximum(int32_t maximum) override;
    int32_t progress_position() override { return position_; }
    void set_progress_position(int32_t position) override;
    // Writes "title: text" on standard error; nothing waits for an answer.
    void show_message(const Text& text, const Text& title) override;
    // The folder comes from the command line; there is nobody to ask.
    Text choose_folder(const Text& title, FolderPurpose purpose) override;
    void open_folder(const Text& folder) override;
    // True after Ctrl+C.
    bool stop_requested() override;

private:
    void draw_bar();
    void erase_bar();
    Text bar_line() const;

    Console& console_;
    const bool open_file_manager_;
    const bool bar_on_terminal_;
    const bool log_on_terminal_;
    std::vector<Text> songs_;
    int32_t maximum_ = 0;
    int32_t position_ = 0;
    // True while the log's last line is unfinished (the write-error line has no line
    // break). On a terminal that also shows the log, the bar then stays away, since
    // drawing and erasing it would wipe that line's text.
    bool log_mid_line_ = false;
    // The columns the bar now covers; 0 when none is shown.
    int32_t bar_width_ = 0;
    // The bar as last drawn, so that an unchanged bar is not written again.
    Text drawn_;
};

}  // namespace kevra::ui::console
