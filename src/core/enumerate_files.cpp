/*
 * Lists a folder's matching non-directory entries through one file search, handling waiting input
 * after each.
 */
#include "core/enumerate_files.h"

#include "core/file_search.h"
#include "core/events.h"
#include "core/path.h"

namespace kevra {

int32_t enumerate_files(const Text& folder, const Text& pattern, TextArray& list, bool full_paths)
{
    const Text search_folder = with_trailing_separator(folder);
    FileSearch search;
    // An empty pattern continues the open search; the empty name that ends the loop also closes
    // it.
    for (Text name = find_file(concat_text(search_folder, pattern), std::nullopt, search); !name.empty();
         name = find_file({}, std::nullopt, search)) {
        list.append(full_paths ? concat_text(search_folder, name) : std::move(name));
        pump_input();
    }
    return array_size(list);
}

}  // namespace kevra
