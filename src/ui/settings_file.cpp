#include "ui/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/os_text.h"

namespace kevra::ui {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A settings file is a few short lines; anything this big is some other file.
constexpr std::size_t kLargestFile = 64 * 1024;

std::string_view trim_blanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A tab is blank space between a key, its "=" and its value; every other control byte
// is an error.
bool holds_control_byte(std::string_view line)
{
    return std::ranges::any_of(line, [](char c) { return c != '\t' && is_control_byte(static_cast<unsigned char>(c)); });
}

// What is wrong with one line of the file, or nothing; a good setting is made.
std::optional<Text> read_line(std::string_view line, Settings& settings)
{
    if (holds_control_byte(line)) {
        return Text("a control character in the line");
    }
    line = trim_blanks(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return concat_text("not a \"key = value\" line: ", utf8_to_text(line));
    }
    const std::string_view key = trim_blanks(line.substr(0, equals));
    const std::string_view value = trim_blanks(line.substr(equals + 1));
    if (!is_setting_key(key)) {
        return concat_text("unknown key \"", utf8_to_text(key), "\"");
    }
    if (value.empty()) {
        return concat_text(key, " needs a value");
    }
    // The values that are good are ASCII; a wrong one is shown as the user wrote it.
    if (std::optional<Text> problem = set_setting(settings, key, utf8_to_text(value))) {
        return concat_text(key, " ", *problem);
    }
    return std::nullopt;
}

}  // namespace

SettingsRead read_settings(std::string_view content, const Text& file_name)
{
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    Settings settings = default_settings();
    int32_t line_number = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        ++line_number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (const std::optional<Text> problem = read_line(line, settings)) {
            return {default_settings(),
                    concat_text(file_name, ":", number_to_text(line_number), ": ", *problem)};
        }
    }
    return {std::move(settings), {}};
}

SettingsRead read_settings_file(const Text& path)
{
    const std::filesystem::path file = text_to_path(path);
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        return {default_settings(), {}};
    }
    std::ifstream stream(file, std::ios::binary);
    if (std::filesystem::is_directory(file, error) || !stream) {
        return {default_settings(), concat_text(path, ": cannot be read")};
    }
    std::string content(kLargestFile + 1, '\0');
    stream.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (stream.bad()) {
        return {default_settings(), concat_text(path, ": cannot be read")};
    }
    content.resize(static_cast<std::size_t>(stream.gcount()));
    if (content.size() > kLargestFile) {
        return {default_settings(), concat_text(path, ": too large for a settings file")};
    }
    return read_settings(content, path);
}

Settings window_settings(const std::function<void(const Text& text, const Text& title)>& show_message)
{
    SettingsRead read = read_settings_file(settings_file_path());
    if (!read.error.empty()) {
        show_message(concat_text("设置文件有误，本次使用默认设置：", read.error), "提示");
    }
    return std::move(read.settings);
}

}  // namespace kevra::ui
