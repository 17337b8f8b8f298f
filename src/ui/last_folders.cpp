/*
 * Maps each kept folder purpose to its settings-file key and holds the last folder chosen for each
 * purpose. Both lookups search the one table kKeptFolders. remember updates the map and, when a
 * settings file was given, rewrites that key's line. start_folder climbs from the remembered path
 * to the nearest readable ancestor.
 */
#include "ui/last_folders.h"

#include <filesystem>
#include <utility>

#include "core/directories.h"
#include "core/os_text.h"
#include "ui/settings_update.h"

namespace kevra::ui {

namespace {

struct KeptFolder {
    FolderPurpose purpose;
    const char* key;
};

constexpr KeptFolder kKeptFolders[] = {
    {FolderPurpose::ScanFolder, "last_scan_folder"},
    {FolderPurpose::ConvertSource, "last_convert_source"},
    {FolderPurpose::ConvertOutput, "last_convert_output"},
};

}  // namespace

const char* last_folder_key(FolderPurpose purpose)
{
    for (const KeptFolder& kept : kKeptFolders) {
        if (kept.purpose == purpose) {
            return kept.key;
        }
    }
    // CustomOutput, and any other purpose not in the table, gets nullptr, so remember ignores it.
    return nullptr;
}

std::optional<FolderPurpose> last_folder_purpose(std::string_view key)
{
    for (const KeptFolder& kept : kKeptFolders) {
        if (key == kept.key) {
            return kept.purpose;
        }
    }
    return std::nullopt;
}

LastFolders::LastFolders(Text settings_file, FoldersByPurpose folders)
    : settings_file_(std::move(settings_file)), folders_(std::move(folders))
{
}

Text LastFolders::start_folder(FolderPurpose purpose) const
{
    const auto found = folders_.find(purpose);
    if (found == folders_.end()) {
        return {};
    }
    // A drive or the root is its own parent, which ends the climb.
    for (std::filesystem::path folder = text_to_path(found->second); !folder.empty();
         folder = folder.parent_path()) {
        const Text candidate = path_to_text(folder);
        if (is_readable_folder(candidate)) {
            return candidate;
        }
        if (folder.parent_path() == folder) {
            break;
        }
    }
    return {};
}

void LastFolders::remember(FolderPurpose purpose, const Text& folder)
{
    const char* key = last_folder_key(purpose);
    // An empty folder, which is what a cancelled browser returns, is not stored.
    if (key == nullptr || folder.empty()) {
        return;
    }
    folders_[purpose] = folder;
    if (!settings_file_.empty()) {
        update_setting_line(settings_file_, key, folder);
    }
}

}  // namespace kevra::ui
