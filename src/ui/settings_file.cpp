/*
 * Reads the settings file line by line over the defaults, stops at the first bad line, and loads
 * the result into the program state. read_settings_bytes reads at most one byte past the size
 * limit. read_settings strips a byte order mark, splits on LF and drops a trailing CR. read_line
 * checks each line against the setting keys and the last-folder keys. Any error makes the whole
 * read fall back to the defaults with no last folders; load_program_settings then lays the
 * caller's changes over the outcome.
 */
#include "ui/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/os_text.h"
#include "ui/main_window_state.h"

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
    // Only spaces and tabs are trimmed; e.g. "  a = 1\t" gives "a = 1", and a line of blanks alone
    // gives an empty view.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool is_blank_or_comment(std::string_view line)
{
    const std::string_view trimmed = trim_blanks(line);
    return trimmed.empty() || trimmed.front() == '#';
}

// A tab is blank space between a key, its "=" and its value; every other control byte
// is an error.
bool holds_control_byte(std::string_view line)
{
    // The cast hands is_control_byte each byte as 0 to 255, so UTF-8 bytes above 0x7F are not
    // passed as negative chars.
    return std::ranges::any_of(line, [](char c) { return c != '\t' && is_control_byte(static_cast<unsigned char>(c)); });
}

// What is wrong with one line of the file, or nothing; a good setting is made.
std::optional<Text> read_line(std::string_view line, SettingsRead& read)
{
    // This check comes before the comment test, so a comment line holding a control byte is an
    // error too.
    if (holds_control_byte(line)) {
        return Text("a control character in the line");
    }
    if (is_blank_or_comment(line)) {
        return std::nullopt;
    }
    const std::optional<SettingLine> setting = split_setting_line(line);
    if (!setting) {
        return concat_text("not a \"key = value\" line: ", utf8_to_text(trim_blanks(line)));
    }
    const std::string_view key = setting->key;
    const std::string_view value = setting->value;
    if (is_main_window_state_key(key)) {
        return std::nullopt;  // The window programs read these themselves: ui/main_window_state.h.
    }
    const std::optional<FolderPurpose> folder_purpose = last_folder_purpose(key);
    // A key passes only if it is a setting key or names a last folder; any other key, a misspelt
    // one included, ends the read.
    if (!is_setting_key(key) && !folder_purpose) {
        return concat_text("unknown key \"", utf8_to_text(key), "\"");
    }
    // The value is already trimmed, so "key =" and "key =   " both fail here.
    if (value.empty()) {
        return concat_text(key, " needs a value");
    }
    if (folder_purpose) {
        // A repeated folder key overwrites the earlier one, so the last line for a purpose wins.
        read.last_folders[*folder_purpose] = utf8_to_text(value);
        return std::nullopt;
    }
    // The values that are good are ASCII; a wrong one is shown as the user wrote it.
    if (std::optional<Text> problem = set_setting(read.settings, key, utf8_to_text(value))) {
        // The key comes first, then the problem text from set_setting, joined by one space.
        return concat_text(key, " ", *problem);
    }
    return std::nullopt;
}

}  // namespace

std::string_view without_byte_order_mark(std::string_view content)
{
    return content.starts_with(kByteOrderMark) ? content.substr(kByteOrderMark.size()) : content;
}

std::optional<SettingLine> split_setting_line(std::string_view line)
{
    const std::size_t equals = line.find('=');
    // The key is everything before the first "=", so a value may itself hold "=".
    if (is_blank_or_comment(line) || equals == std::string_view::npos) {
        return std::nullopt;
    }
    // find_first_not_of gives npos when only blanks follow "="; min clamps that to the line's
    // size, e.g. "a =  " gives 5, while "a = b" gives 4.
    const std::size_t value_start = std::min(line.find_first_not_of(" \t", equals + 1), line.size());
    return SettingLine{trim_blanks(line.substr(0, equals)), trim_blanks(line.substr(equals + 1)), value_start};
}

SettingsRead read_settings(std::string_view content, const Text& file_name)
{
    content = without_byte_order_mark(content);
    SettingsRead read{default_settings(), {}, {}};
    int32_t line_number = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // Without this step, the loop would never end on a last line that has no "\n". A file that
        // ends in "\n" yields no empty last line, because the loop stops once content is empty.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        ++line_number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Line numbers count from 1 and include blank and comment lines. The first problem throws
        // away everything read so far; e.g. a bad third line gives "FILE:3: ...".
        if (const std::optional<Text> problem = read_line(line, read)) {
            return {default_settings(), {},
                    concat_text(file_name, ":", number_to_text(line_number), ": ", *problem)};
        }
    }
    return read;
}

SettingsBytes read_settings_bytes(const Text& path)
{
    const std::filesystem::path file = text_to_path(path);
    std::error_code error;
    // symlink_status looks at the link itself, so a link that leads nowhere still counts as
    // existing and then fails to open below. A file that is truly absent gives empty content,
    // which read_settings turns into the defaults.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        return {};
    }
    std::ifstream stream(file, std::ios::binary);
    if (std::filesystem::is_directory(file, error) || !stream) {
        return {{}, concat_text(path, ": cannot be read")};
    }
    // The buffer is one byte over the limit, so an oversized file is caught without reading all of
    // it: a gcount of 65537 means too large.
    std::string content(kLargestFile + 1, '\0');
    stream.read(content.data(), static_cast<std::streamsize>(content.size()));
    // Only bad() counts as failure. A file shorter than the buffer sets eof and fail, which is the
    // normal case here.
    if (stream.bad()) {
        return {{}, concat_text(path, ": cannot be read")};
    }
    content.resize(static_cast<std::size_t>(stream.gcount()));
    if (content.size() > kLargestFile) {
        return {{}, concat_text(path, ": too large for a settings file")};
    }
    return {std::move(content), {}};
}

SettingsRead read_settings_file(const Text& path)
{
    const SettingsBytes bytes = read_settings_bytes(path);
    if (!bytes.error.empty()) {
        return {default_settings(), {}, bytes.error};
    }
    return read_settings(bytes.content, path);
}

ProgramSettings load_program_settings(ProgramState& state, const Text& path, std::span<const SettingChange> changes)
{
    SettingsRead read = read_settings_file(path);
    // The changes apply after the file, so they win over it, and over the defaults when the file
    // was bad. set_setting's result is not looked at.
    for (const SettingChange& change : changes) {
        set_setting(read.settings, change.key, change.value);
    }
    // state.settings is replaced even when the file was bad; it then holds the defaults with the
    // changes.
    state.settings = std::move(read.settings);
    return {std::move(read.last_folders), std::move(read.error)};
}

LastFolders window_settings(ProgramState& state,
                            const std::function<void(const Text& text, const Text& title)>& show_message)
{
    const Text path = settings_file_path();
    ProgramSettings loaded = load_program_settings(state, path);
    if (!loaded.error.empty()) {
        // Shown only when the read failed; the last folders passed on are then empty.
        show_message(concat_text("设置文件有误，本次使用默认设置：", loaded.error), "提示");
    }
    return LastFolders(path, std::move(loaded.last_folders));
}

}  // namespace kevra::ui
