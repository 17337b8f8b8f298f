#include "core/directories.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/directory_search.h"
#include "core/file_system.h"
#include "core/os_text.h"
#include "core/path.h"

namespace kevra {

namespace {

bool is_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The root of a drive ("C:", "C:\", also "C:/") or of the whole tree (a path of
// slashes and backslashes alone: "/" on Linux, the current drive's root on Windows).
bool is_root(std::string_view path)
{
    if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
        const std::string_view rest = path.substr(2);
        return rest.empty() || rest == "\\" || rest == "/";
    }
    return path.find_first_not_of("\\/") == std::string_view::npos;
}

// Removes everything in folder whose name does not begin with "." and then folder
// itself; true when folder is gone. A link is removed itself, never followed, so
// nothing outside the folder is touched.
bool remove_tree(const Text& folder)
{
    const Text prefix = concat_text(folder, kPathSeparator);
    {
        // The search ends before the folder is removed: Windows keeps a folder that a
        // search still holds open.
        DirectorySearch search(concat_text(prefix, kAllEntriesPattern));
        while (std::optional<DirectoryEntry> entry = search.next()) {
            if (entry->name.view().starts_with('.')) {
                continue;
            }
            const Text path = concat_text(prefix, entry->name);
            if ((entry->attributes & kAttributeDirectory) != 0 && (entry->attributes & kAttributeLink) == 0) {
                remove_tree(path);
            } else {
                disk::remove_file(path);
            }
        }
    }
    return disk::remove_empty_directory(folder);
}

}  // namespace

bool create_directory(const Text& path)
{
    return !path.empty() && disk::make_directory(path);
}

bool delete_directory(const Text& path)
{
    const std::string_view whole = path.view();
    const std::string_view trimmed = whole.substr(std::min(whole.find_first_not_of(' '), whole.size()));
    if (trimmed.empty() || is_root(trimmed)) {
        return false;
    }
    return remove_tree(Text(trimmed));
}

bool is_readable_folder(const Text& path)
{
    std::error_code error;
    const std::filesystem::path folder = text_to_path(path);
    if (path.empty() || !std::filesystem::is_directory(folder, error)) {
        return false;
    }
    const std::filesystem::directory_iterator entries(folder, error);
    return !error;
}

}  // namespace kevra
