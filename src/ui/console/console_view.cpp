#include "ui/console/console_view.h"

#include <string>

#include "songs/song_name.h"
#include "ui/console/interrupt.h"
#include "ui/file_manager.h"

namespace kevra::ui::console {

namespace {

// The bar keeps within the 80 columns of the narrowest usual terminal, one left free
// so that no terminal wraps it.
constexpr int32_t kLineColumns = 79;
constexpr int32_t kBarCells = 20;

// The bytes of a GBK or GB18030 character starting at index0. A GBK character and a
// four-byte GB18030 one each take two columns, and a byte of ASCII one, so a text
// shows in at most as many columns as it has bytes.
std::size_t character_length(std::string_view bytes, std::size_t index0)
{
    if (!is_lead_byte(static_cast<unsigned char>(bytes[index0]))) {
        return 1;
    }
    const bool four_bytes = index0 + 1 < bytes.size() && bytes[index0 + 1] >= '0' && bytes[index0 + 1] <= '9';
    return four_bytes ? 4 : 2;
}

// The longest start of text that fits in columns without splitting a character.
Text fitting_start(const Text& text, int32_t columns)
{
    const std::string_view bytes = text.view();
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t next = end + character_length(bytes, end);
        if (next > static_cast<std::size_t>(columns) || next > bytes.size()) {
            break;
        }
        end = next;
    }
    return Text(bytes.substr(0, end));
}

bool ends_line(const Text& text)
{
    return !text.empty() && text.view().back() == '\n';
}

}  // namespace

ConsoleView::ConsoleView(Console& console, bool open_file_manager)
    : console_(console),
      open_file_manager_(open_file_manager),
      bar_on_terminal_(console.is_terminal(ConsoleStream::Error)),
      log_on_terminal_(console.is_terminal(ConsoleStream::Output))
{
}

void ConsoleView::append_log(const Text& text)
{
    if (text.empty()) {
        return;
    }
    erase_bar();
    console_.write(ConsoleStream::Output, text);
    log_mid_line_ = !ends_line(text);
    draw_bar();
}

void ConsoleView::add_song(const Text& path)
{
    songs_.push_back(path);
}

void ConsoleView::clear_songs()
{
    songs_.clear();
    erase_bar();
}

void ConsoleView::set_progress_maximum(int32_t maximum)
{
    maximum_ = maximum;
    draw_bar();
}

void ConsoleView::set_progress_position(int32_t position)
{
    position_ = position;
    draw_bar();
}

void ConsoleView::show_message(const Text& text, const Text& title)
{
    erase_bar();
    console_.write(ConsoleStream::Error, concat_text(title, ": ", text, "\r\n"));
    draw_bar();
}

Text ConsoleView::choose_folder(const Text&, FolderPurpose)
{
    return {};
}

void ConsoleView::open_folder(const Text& folder)
{
    if (open_file_manager_) {
        open_in_file_manager(folder);
    }
}

bool ConsoleView::stop_requested()
{
    return interrupt_requested();
}

// "[#######.............] 7/20 " and as much of the song's name as fits.
Text ConsoleView::bar_line() const
{
    const int32_t done = maximum_ > 0 ? static_cast<int32_t>(int64_t{kBarCells} * position_ / maximum_) : 0;
    const Text head = concat_text("[", std::string(static_cast<std::size_t>(done), '#'),
                                  std::string(static_cast<std::size_t>(kBarCells - done), '.'), "] ",
                                  number_to_text(position_), "/", number_to_text(maximum_), " ");
    const bool song_in_hand = position_ >= 0 && static_cast<std::size_t>(position_) < songs_.size();
    const Text song = song_in_hand ? song_base_name(songs_[static_cast<std::size_t>(position_)], true) : Text();
    return concat_text(head, fitting_start(song, kLineColumns - head.length()));
}

void ConsoleView::draw_bar()
{
    if (!bar_on_terminal_ || songs_.empty() || maximum_ <= 0 || (log_on_terminal_ && log_mid_line_)) {
        return;
    }
    const Text line = bar_line();
    if (bar_width_ > 0 && line == drawn_) {
        return;
    }
    // Blanks cover what a longer bar before it left behind.
    const int32_t blanks = bar_width_ > line.length() ? bar_width_ - line.length() : 0;
    console_.write(ConsoleStream::Error, concat_text("\r", line, blank_text(blanks)));
    bar_width_ = line.length() + blanks;
    drawn_ = line;
}

void ConsoleView::erase_bar()
{
    if (bar_width_ == 0) {
        return;
    }
    console_.write(ConsoleStream::Error, concat_text("\r", blank_text(bar_width_), "\r"));
    bar_width_ = 0;
}

}  // namespace kevra::ui::console
