#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/directory_search.h"
#include "core/os_text.h"

namespace kevra {

namespace {

bool has_wildcards(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

// The attributes of the entry name in folder (a descriptor, or AT_FDCWD for a path),
// or nothing when there is no such entry. A link takes the kind of what it leads to;
// a link that leads nowhere is a file.
std::optional<uint32_t> attributes_at(int folder, const char* name)
{
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    uint32_t link = 0;
    if (S_ISLNK(status.st_mode)) {
        link = kAttributeLink;
        if (::fstatat(folder, name, &status, 0) != 0) {
            return link | kAttributeArchive;
        }
    }
    return link | (S_ISDIR(status.st_mode) ? kAttributeDirectory : kAttributeArchive);
}

uint32_t hidden_attribute(std::string_view name)
{
    return name.starts_with('.') && name != "." && name != ".." ? kAttributeHidden : 0;
}

constexpr unsigned char upper(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// The offset of the UTF-8 character after the one at offset i.
std::size_t next_character(std::string_view s, std::size_t i)
{
    do {
        ++i;
    } while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
    return i;
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper(static_cast<unsigned char>(x)) == upper(static_cast<unsigned char>(y));
           });
}

// Whether the UTF-8 name matches wildcards: "*" any run of characters, "?" one
// character, letters in either case. fnmatch would do too, but it reads brackets and
// backslashes as well, and its cost depends on the locale: in a UTF-8 locale matching
// a big folder took longer than reading it.
bool matches(std::string_view wildcards, std::string_view name)
{
    std::size_t w = 0;
    std::size_t n = 0;
    // After the latest "*": where the wildcards go on, and where in the name the run
    // that "*" stands for ends so far.
    std::size_t after_star = std::string_view::npos;
    std::size_t run_end = 0;
    while (n < name.size()) {
        if (w < wildcards.size() && wildcards[w] == '*') {
            after_star = ++w;
            run_end = n;
            // A last "*" followed by plain characters, as in "*.mp3", only asks how
            // the name ends.
            const std::string_view rest = wildcards.substr(w);
            if (rest.find_first_of("*?") == std::string_view::npos) {
                return name.size() - n >= rest.size() &&
                       equal_ignoring_case(name.substr(name.size() - rest.size()), rest);
            }
        } else if (w < wildcards.size() && wildcards[w] == '?') {
            ++w;
            n = next_character(name, n);
        } else if (w < wildcards.size() &&
                   upper(static_cast<unsigned char>(wildcards[w])) == upper(static_cast<unsigned char>(name[n]))) {
            ++w;
            ++n;
        } else if (after_star != std::string_view::npos) {
            // Let the latest "*" take one more character and try again from there.
            w = after_star;
            run_end = next_character(name, run_end);
            n = run_end;
        } else {
            return false;
        }
    }
    while (w < wildcards.size() && wildcards[w] == '*') {
        ++w;
    }
    return w == wildcards.size();
}

// The first eight bytes of name with letters in upper case, as one number that sorts
// like them; a shorter name is filled with zero bytes, which no name holds.
uint64_t sort_key(std::string_view name)
{
    uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        key = key << 8 | (i < name.size() ? upper(static_cast<unsigned char>(name[i])) : 0);
    }
    return key;
}

// NTFS's order: names compared with letters in upper case; names equal that way
// ordered by their bytes, so that the order is the same on every run.
bool name_before(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = upper(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x < y;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a < b;
}

}  // namespace

struct DirectorySearch::State {
    // The UTF-8 names of the matching entries one after another, and where each lies.
    std::string names;
    struct Entry {
        // Most names differ in their first bytes, so comparing these keys first saves
        // most of the work of sorting a big folder.
        uint64_t key;
        uint32_t offset;
        uint16_t length;
        uint16_t attributes;
    };
    std::vector<Entry> entries;
    std::size_t next = 0;

    std::string_view name(const Entry& entry) const
    {
        return std::string_view(names).substr(entry.offset, entry.length);
    }

    void add(std::string_view name, uint32_t attributes)
    {
        entries.push_back({sort_key(name), static_cast<uint32_t>(names.size()), static_cast<uint16_t>(name.size()),
                           static_cast<uint16_t>(attributes | hidden_attribute(name))});
        names.append(name);
    }

    void list(const std::string& folder, std::string_view wildcards)
    {
        DIR* directory = ::opendir(folder.c_str());
        if (directory == nullptr) {
            return;
        }
        // The type that the folder's entries carry saves a stat of each file; only
        // links and file systems that leave the type unknown need one.
        while (const dirent* entry = ::readdir(directory)) {
            if (!matches(wildcards, entry->d_name)) {
                continue;
            }
            std::optional<uint32_t> attributes = kAttributeArchive;
            if (entry->d_type == DT_DIR) {
                attributes = kAttributeDirectory;
            } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                attributes = attributes_at(::dirfd(directory), entry->d_name);
            }
            if (attributes) {
                add(entry->d_name, *attributes);
            }
        }
        ::closedir(directory);
        std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
            return a.key != b.key ? a.key < b.key : name_before(name(a), name(b));
        });
    }
};

DirectorySearch::DirectorySearch(const Text& pattern) : state_(std::make_unique<State>())
{
    const std::string path = text_to_utf8(pattern);
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string::npos ? std::string_view(path)
                                                             : std::string_view(path).substr(slash + 1);
    if (last.empty()) {
        return;
    }
    if (has_wildcards(last)) {
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        state_->list(folder, last);
    } else if (const std::optional<uint32_t> attributes = attributes_at(AT_FDCWD, path.c_str())) {
        state_->add(last, *attributes);
    }
}

DirectorySearch::~DirectorySearch() = default;

std::optional<DirectoryEntry> DirectorySearch::next()
{
    if (state_->next == state_->entries.size()) {
        return std::nullopt;
    }
    // The names lie in the order they were read, so the walk in name order jumps about
    // in them; asking for a name a few steps ahead hides the wait for memory.
    constexpr std::size_t kAhead = 8;
    if (state_->next + kAhead < state_->entries.size()) {
        __builtin_prefetch(state_->names.data() + state_->entries[state_->next + kAhead].offset);
    }
    const State::Entry& entry = state_->entries[state_->next++];
    return DirectoryEntry{utf8_to_text(state_->name(entry)), entry.attributes};
}

}  // namespace kevra
