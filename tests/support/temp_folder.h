#pragma once
// A real folder under the system's temporary folder, removed with everything in it
// when the test ends.

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace kevra::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder as a Text, without a trailing separator.
    const Text& path() const { return path_; }
    // path() joined with a relative name by the platform's separator.
    Text child(const Text& relative) const;
    // Writes a file (making its folders) and returns its Text path.
    Text write(const Text& relative, std::string_view bytes) const;
    Text make_folder(const Text& relative) const;
    // The names of the entries in the folder, or in a folder inside it, in byte order.
    std::vector<Text> names(const Text& relative = {}) const;

private:
    Text path_;
};

// The bytes of a file; exists is false when it cannot be read.
struct FileContent {
    bool exists = false;
    std::string bytes;
};
FileContent read_whole_file(const Text& path);

// Whether path names a folder, or anything at all, on the disk.
bool is_folder(const Text& path);
bool exists(const Text& path);

}  // namespace kevra::testing
