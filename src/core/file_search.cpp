/*
 * Runs one directory search at a time inside the caller's FileSearch, filters entries by their
 * attributes, and closes the search when it runs out.
 */
#include "core/file_search.h"

namespace kevra {

namespace {

bool passes(const DirectoryEntry& entry, std::optional<uint32_t> filter)
{
    if (!filter) {
        return (entry.attributes & kAttributeDirectory) == 0;
    }
    // Bits outside kFilterAttributes never count, so a filter holding only such bits passes
    // nothing.
    return (entry.attributes & *filter & kFilterAttributes) != 0;
}

}  // namespace

Text find_file(const Text& pattern, std::optional<uint32_t> filter, FileSearch& search)
{
    if (!pattern.empty()) {
        end_find(search);
        search.search_ = std::make_unique<DirectorySearch>(pattern);
    } else if (!search.is_open()) {
        return {};
    }
    while (std::optional<DirectoryEntry> entry = search.search_->next()) {
        if (passes(*entry, filter)) {
            return std::move(entry->name);
        }
    }
    end_find(search);
    return {};
}

void end_find(FileSearch& search)
{
    search.search_.reset();
}

}  // namespace kevra
