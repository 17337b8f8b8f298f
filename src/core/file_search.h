#pragma once
// The wildcard file search the run lists songs with and tests folders by: one entry
// at a time, filtered by its attributes.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/directory_search.h"
#include "core/text.h"

namespace kevra {

// The caller's search state: holds the open search between two find_file calls, and
// none when no search is open.
class FileSearch {
public:
    bool is_open() const { return search_ != nullptr; }

private:
    friend Text find_file(const Text& pattern, std::optional<uint32_t> filter, FileSearch& search);
    friend void end_find(FileSearch& search);
    std::unique_ptr<DirectorySearch> search_;
};

// The attribute bits a filter may name: read-only, hidden, system, directory, archive.
inline constexpr uint32_t kFilterAttributes = 0x37;

// A non-empty pattern closes the open search and starts a new one; an empty pattern
// continues the open search. Returns the bare name of the next entry that passes the
// filter, or the empty text when there is none, which also closes the search.
// Without a filter every entry that is not a directory passes; with one, every entry
// sharing an attribute bit with it (after masking to kFilterAttributes).
Text find_file(const Text& pattern, std::optional<uint32_t> filter, FileSearch& search);
// Closes the open search, if any.
void end_find(FileSearch& search);

}  // namespace kevra
