#include "ui/main_window_state.h"

#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "run/setting_table.h"
#include "ui/main_window_rules.h"
#include "ui/settings_file.h"
#include "ui/settings_update.h"
#include "ui/window_description.h"

namespace kevra::ui {

namespace {

// Larger than any screen; a larger size is some other number that landed there.
constexpr int32_t kLargestSize = 16384;

std::optional<int32_t> size_value(std::string_view value, int32_t smallest)
{
    int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < smallest || number > kLargestSize) {
        return std::nullopt;
    }
    return number;
}

Text yes_or_no_text(bool yes) { return yes ? "yes" : "no"; }

// One kept part of the state: its key, how a value of the file sets it (a bad value
// leaves it as it is), and how it is written.
struct StateKey {
    const char* key;
    void (*read)(std::string_view value, MainWindowState& state);
    Text (*write)(const MainWindowState& state);
};

constexpr StateKey kStateKeys[] = {
    {"window_width",
     [](std::string_view value, MainWindowState& state) {
         state.width = size_value(value, kNarrowWidth).value_or(state.width);
     },
     [](const MainWindowState& state) { return number_to_text(state.width); }},
    {"window_height",
     [](std::string_view value, MainWindowState& state) {
         state.height = size_value(value, main_window().height).value_or(state.height);
     },
     [](const MainWindowState& state) { return number_to_text(state.height); }},
    {"window_maximized",
     [](std::string_view value, MainWindowState& state) {
         state.maximized = yes_or_no(value).value_or(state.maximized);
     },
     [](const MainWindowState& state) { return yes_or_no_text(state.maximized); }},
    {"side_panel",
     [](std::string_view value, MainWindowState& state) {
         state.side_panel = yes_or_no(value).value_or(state.side_panel);
     },
     [](const MainWindowState& state) { return yes_or_no_text(state.side_panel); }},
};

const StateKey* state_key(std::string_view key)
{
    for (const StateKey& kept : kStateKeys) {
        if (key == kept.key) {
            return &kept;
        }
    }
    return nullptr;
}

}  // namespace

MainWindowState default_main_window_state() { return {kNarrowWidth, main_window().height}; }

bool is_main_window_state_key(std::string_view key) { return state_key(key) != nullptr; }

MainWindowState read_main_window_state(std::string_view content)
{
    // The last line of a key is the one that counts, as everywhere in the file, also
    // when its value is bad and an earlier one was good.
    std::map<const StateKey*, std::string_view> last_values;
    content = without_byte_order_mark(content);
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::optional<SettingLine> setting = split_setting_line(line);
        if (const StateKey* kept = setting ? state_key(setting->key) : nullptr) {
            last_values[kept] = setting->value;
        }
    }
    MainWindowState state = default_main_window_state();
    for (const auto& [kept, value] : last_values) {
        kept->read(value, state);
    }
    return state;
}

KeptMainWindowState::KeptMainWindowState(Text settings_file)
    : settings_file_(std::move(settings_file)),
      at_start_(read_main_window_state(read_settings_bytes(settings_file_).content))
{
}

void KeptMainWindowState::remember(const MainWindowState& state) const
{
    if (settings_file_.empty()) {
        return;
    }
    for (const StateKey& kept : kStateKeys) {
        update_setting_line(settings_file_, kept.key, kept.write(state));
    }
}

}  // namespace kevra::ui
