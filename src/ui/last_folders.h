#pragma once
// The folders last chosen in the windows' folder browsers for the scan's songs and for
// the converter's two folders. A browser opens where the last choice for its purpose
// was, also after a restart: every choice is written into the settings file at once,
// under a key of its own that the user does not normally edit.

#include <map>
#include <optional>
#include <string_view>

#include "core/text.h"
#include "run/run_view.h"

namespace kevra::ui {

// The settings file's key for the folder last chosen for purpose: "last_scan_folder",
// "last_convert_source" or "last_convert_output"; nullptr for a purpose whose folder
// is not kept.
const char* last_folder_key(FolderPurpose purpose);
// The purpose whose folder key holds, or nothing for any other key.
std::optional<FolderPurpose> last_folder_purpose(std::string_view key);

using FoldersByPurpose = std::map<FolderPurpose, Text>;

class LastFolders {
public:
    // Keeps the choices for the program's run only.
    LastFolders() = default;
    // folders as the settings file at settings_file holds them; every new choice is
    // written into that file.
    LastFolders(Text settings_file, FoldersByPurpose folders);

    // Where the browser for purpose opens: the folder last chosen for it, or, when that
    // is gone, its nearest parent that still exists; empty when there is none.
    Text start_folder(FolderPurpose purpose) const;
    // folder was chosen for purpose: it is kept for the rest of the run and written
    // into the settings file. A file that cannot be written stays as it was, without a
    // word, since the run does not depend on it.
    void remember(FolderPurpose purpose, const Text& folder);

private:
    Text settings_file_;
    FoldersByPurpose folders_;
};

}  // namespace kevra::ui
