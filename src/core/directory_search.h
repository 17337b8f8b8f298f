#pragma once
// The platform's wildcard directory search: the entries of one folder whose names
// match a pattern ("*" any run of characters, "?" one character, letter case
// ignored). A pattern without wildcards names one path and matches that entry alone.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/text.h"

namespace kevra {

inline constexpr uint32_t kAttributeReadOnly = 1;
inline constexpr uint32_t kAttributeHidden = 2;
inline constexpr uint32_t kAttributeSystem = 4;
inline constexpr uint32_t kAttributeDirectory = 16;
inline constexpr uint32_t kAttributeArchive = 32;

struct DirectoryEntry {
    Text name;  // the bare name, without folder
    uint32_t attributes = 0;
};

// One open search. Windows returns entries in the file system's order; Linux sorts
// each folder's names so users see the same name order there.
class DirectorySearch {
public:
    // Starts a search for pattern, a folder path followed by the separator and a
    // wildcard name, or a plain path.
    explicit DirectorySearch(const Text& pattern);
    ~DirectorySearch();
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    // The next matching entry, "." and ".." included, or nothing at the end.
    std::optional<DirectoryEntry> next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kevra
