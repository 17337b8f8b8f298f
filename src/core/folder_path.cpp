#include "core/folder_path.h"

#include <vector>

#include "core/file_search.h"
#include "core/directories.h"
#include "core/file_system.h"
#include "core/path.h"

namespace kevra {

namespace {

bool directory_exists(const Text& path, FileSearch& search)
{
    return !find_file(path, kAttributeDirectory, search).empty();
}

// Removes the folders, deepest first. A folder that is no longer empty is left alone:
// whatever now lies in it is not this call's to remove.
void remove_created(const std::vector<Text>& created)
{
    for (auto folder = created.rbegin(); folder != created.rend(); ++folder) {
        disk::remove_empty_directory(*folder);
    }
}

}  // namespace

int32_t create_folder_path(const Text& path)
{
    if (trim_both(path).empty()) {
        return kFolderPathFailed;
    }
    const Text p = ends_with_separator(path) ? text_left(path, text_length(path) - 1) : path;
    if (p.empty()) {
        // A lone separator names a root, which always exists.
        return kFolderPathExisted;
    }
    FileSearch search;
    if (directory_exists(p, search)) {
        return kFolderPathExisted;
    }

    const TextArray pieces = split_text(p, kPathSeparator);
    Text current = pieces.at(1);
    // The levels created since the deepest level found existing; rolled back only once
    // some level has been found existing.
    std::vector<Text> created;
    bool existing_met = false;
    for (int32_t i = 1; i < array_size(pieces); ++i) {
        current = concat_text(current, kPathSeparator, pieces.at(i + 1));
        if (directory_exists(current, search)) {
            created.clear();
            existing_met = true;
        } else if (create_directory(current)) {
            created.push_back(current);
        } else {
            if (existing_met) {
                remove_created(created);
            }
            return kFolderPathFailed;
        }
    }
    return kFolderPathCreated;
}

}  // namespace kevra
