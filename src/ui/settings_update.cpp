/*
 * Rewrites one key of a settings file and keeps every other byte. split_lines cuts the bytes into
 * line texts, each with its own line end. updated_content finds the last line with the key and
 * rebuilds the bytes around it, or appends a new line. update_setting_line checks the value,
 * follows a link to the file behind it, reads the bytes and writes only when they changed.
 */
#include "ui/settings_update.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/disk_file.h"
#include "core/folder_path.h"
#include "core/os_text.h"
#include "ui/settings_file.h"

namespace kevra::ui {

namespace {

// One line of a file: its text and the line end after it, empty on a last line
// without one.
struct FileLine {
    std::string_view text;
    std::string_view end;
};

std::vector<FileLine> split_lines(std::string_view content)
{
    std::vector<FileLine> lines;
    while (!content.empty()) {
        const std::size_t newline = content.find('\n');
        // length includes the "\n". A CR just before it belongs to the end, so "a=1\r\n" gives
        // text "a=1" and end "\r\n"; a CR anywhere else stays in the text.
        const std::size_t length = newline == std::string_view::npos ? content.size() : newline + 1;
        std::string_view text = content.substr(0, length);
        std::size_t end_length = text.ends_with('\n') ? 1 : 0;
        if (end_length == 1 && text.substr(0, text.size() - 1).ends_with('\r')) {
            end_length = 2;
        }
        lines.push_back({text.substr(0, text.size() - end_length), text.substr(text.size() - end_length)});
        content.remove_prefix(length);
    }
    return lines;
}

// content with key set to the UTF-8 value, as update_setting_line says.
std::string updated_content(std::string_view content, std::string_view key, std::string_view value)
{
    const std::string_view body = without_byte_order_mark(content);
    const std::vector<FileLine> lines = split_lines(body);
    std::optional<std::size_t> setting;
    std::string_view file_line_end = kSettingsLineEnd;
    bool line_end_seen = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::optional<SettingLine> line = split_setting_line(lines[n].text);
        // There is no break, so a later match overwrites an earlier one and the last line with key
        // is the one replaced.
        if (line && line->key == key) {
            setting = n;
        }
        // The first line end found decides how an added line ends.
        if (!line_end_seen && !lines[n].end.empty()) {
            file_line_end = lines[n].end;
            line_end_seen = true;
        }
    }
    // Copies the byte order mark, if the file has one, unchanged at the front.
    std::string updated(content.substr(0, content.size() - body.size()));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (setting == n) {
            // split_setting_line matched this line in the first pass, so the optional holds.
            // Everything up to value_start is kept; the old value and its trailing blanks are
            // dropped, e.g. "name  =  old  " with "new" becomes "name  =  new".
            const std::size_t value_start = split_setting_line(lines[n].text)->value_start;
            updated.append(lines[n].text.substr(0, value_start)).append(value);
        } else {
            updated.append(lines[n].text);
        }
        updated.append(lines[n].end);
    }
    if (!setting) {
        // A last line without an end gets one first; otherwise the new line would run on from it.
        if (!lines.empty() && lines.back().end.empty()) {
            updated.append(file_line_end);
        }
        // e.g. a Linux file holding "a = 1" with no line end becomes "a = 1\nkey = value\n".
        updated.append(key).append(" = ").append(value).append(file_line_end);
    }
    return updated;
}

// The file that path names, or the one that it leads to when it is a link: the link
// stays, and the file that it leads to is changed.
std::optional<std::filesystem::path> file_behind(const Text& path)
{
    const std::filesystem::path file = text_to_path(path);
    std::error_code error;
    // is_symlink returns false when it fails too, so a path that cannot be inspected is used as it
    // stands.
    if (!std::filesystem::is_symlink(file, error)) {
        return file;
    }
    // canonical resolves every link in a chain and fails for a link that leads nowhere.
    std::filesystem::path target = std::filesystem::canonical(file, error);
    if (error) {
        return std::nullopt;
    }
    return target;
}

}  // namespace

bool update_setting_line(const Text& path, std::string_view key, const Text& value)
{
    if (value.empty() || std::ranges::any_of(value.view(), [](char c) {
            return is_control_byte(static_cast<unsigned char>(c));
        })) {
        return false;
    }
    const std::optional<std::filesystem::path> file = file_behind(path);
    if (path.empty() || !file) {
        return false;
    }
    const Text file_path = path_to_text(*file);
    // Reading the target applies the same size limit and read errors as a normal read. A missing
    // file gives empty content and no error, so it is created holding just the new line.
    const SettingsBytes old = read_settings_bytes(file_path);
    if (!old.error.empty()) {
        return false;
    }
    const std::string updated = updated_content(old.content, key, text_to_utf8(value));
    // Same bytes means nothing to write, and the call succeeds without touching the file.
    if (updated == old.content) {
        return true;
    }
    const Text folder = path_to_text(file->parent_path());
    // The parent folder is made first, so a settings file can be written where none existed.
    if (!folder.empty() && create_folder_path(folder) == kFolderPathFailed) {
        return false;
    }
    return disk::replace_contents(file_path, updated);
}

}  // namespace kevra::ui
