#include <windows.h>

#include "core/directory_search.h"
#include "core/os_text_win.h"

namespace kevra {

namespace {

constexpr DWORD kReportedAttributes = kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeDirectory |
                                      kAttributeArchive | kAttributeLink;

}  // namespace

struct DirectorySearch::State {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW found{};
    // found holds an entry that next() has not returned yet.
    bool pending = false;
};

DirectorySearch::DirectorySearch(const Text& pattern) : state_(std::make_unique<State>())
{
    // The basic information leaves out the short 8.3 names, which are not reported,
    // and large fetches read a big folder in fewer calls.
    state_->find = FindFirstFileExW(text_to_wide(pattern).c_str(), FindExInfoBasic, &state_->found,
                                    FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    state_->pending = state_->find != INVALID_HANDLE_VALUE;
}

DirectorySearch::~DirectorySearch()
{
    if (state_->find != INVALID_HANDLE_VALUE) {
        FindClose(state_->find);
    }
}

std::optional<DirectoryEntry> DirectorySearch::next()
{
    if (!state_->pending) {
        return std::nullopt;
    }
    DirectoryEntry entry{wide_to_text(state_->found.cFileName), state_->found.dwFileAttributes & kReportedAttributes};
    state_->pending = FindNextFileW(state_->find, &state_->found);
    return entry;
}

}  // namespace kevra
