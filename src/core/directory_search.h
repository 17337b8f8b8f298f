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
// A symbolic link, a junction or another reparse point (Windows's reparse-point
// attribute); with the directory attribute when it leads to a folder. Whoever walks a
// folder tree must not descend through it, or it leaves the tree.
inline constexpr uint32_t kAttributeLink = 0x400;

struct DirectoryEntry {
    Text name;  // the bare name, without folder
    uint32_t attributes = 0;
};

// One open search. Windows returns entries in the file system's order, with their
// attributes masked to the ones above. Linux sorts the folder's names as NTFS orders
// them (letters compared as upper case, the bytes of the UTF-8 name otherwise, and
// names that differ only in case by their bytes), so users see the same order there;
// its entries have the directory attribute or else the archive one, the hidden one
// when the name begins with "." (but "." and ".." are not hidden), and the link one
// for symbolic links.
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
