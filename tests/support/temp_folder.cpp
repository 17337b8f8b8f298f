/*
 * Implements TempFolder and its file helpers on top of std::filesystem. The constructor makes a
 * uniquely named folder under the system's temporary folder. The methods build Text paths under it
 * with join, and convert them with text_to_path only at each filesystem call. The destructor
 * removes the folder and everything in it. Paths travel between calls as Text, so tests compare
 * them the way the product writes them.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/os_text.h"
#include "support/test_paths.h"

namespace kevra::testing {

TempFolder::TempFolder()
{
    // Shared by every TempFolder in the process. The atomic increment gives folders made at the
    // same clock tick, even on different threads, different names, while the steady clock stamp
    // separates runs.
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("kevra-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    // This overload throws on failure, so a test fails at once instead of writing into a folder
    // that is not there.
    std::filesystem::create_directories(folder);
    path_ = path_to_text(folder);
}

TempFolder::~TempFolder()
{
    // Errors are ignored so the destructor never throws; an entry that still cannot be changed or
    // removed is left on the disk.
    std::error_code ignored;
    // Read-only entries made by a test must not keep the folder alive.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(text_to_path(path_), ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(text_to_path(path_), ignored);
}

Text TempFolder::child(const Text& relative) const
{
    return join(path_, relative);
}

Text TempFolder::write(const Text& relative, std::string_view bytes) const
{
    const Text path = child(relative);
    const auto native = text_to_path(path);
    std::filesystem::create_directories(native.parent_path());
    // The stream is a temporary that closes, flushing the bytes, at the end of this statement, so
    // the file is complete before its path is returned; a failed open is not reported.
    std::ofstream(native, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

Text TempFolder::make_folder(const Text& relative) const
{
    const Text path = child(relative);
    std::filesystem::create_directories(text_to_path(path));
    return path;
}

std::vector<Text> TempFolder::names(const Text& relative) const
{
    // An empty name lists the folder itself rather than joining an empty name, which would leave a
    // trailing separator.
    const Text folder = relative.empty() ? path_ : child(relative);
    std::vector<Text> names;
    for (const auto& entry : std::filesystem::directory_iterator(text_to_path(folder))) {
        names.push_back(path_to_text(entry.path().filename()));
    }
    // directory_iterator gives no fixed order, so the names are sorted by their bytes.
    std::sort(names.begin(), names.end(), [](const Text& a, const Text& b) { return a.view() < b.view(); });
    return names;
}

FileContent read_whole_file(const Text& path)
{
    std::ifstream in(text_to_path(path), std::ios::binary);
    if (!in) {
        // A missing or unreadable file gives exists false and no bytes.
        return {};
    }
    return {true, std::string(std::istreambuf_iterator<char>(in), {})};
}

bool is_folder(const Text& path)
{
    return std::filesystem::is_directory(text_to_path(path));
}

bool exists(const Text& path)
{
    return std::filesystem::exists(text_to_path(path));
}

}  // namespace kevra::testing
