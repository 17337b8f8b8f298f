#include <windows.h>

#include "core/file_system.h"
#include "core/os_text_win.h"

namespace kevra::disk {

bool make_directory(const Text& path)
{
    return CreateDirectoryW(text_to_wide(path).c_str(), nullptr);
}

bool remove_file(const Text& path)
{
    const std::wstring wide = text_to_wide(path);
    // A link to a folder is removed as a folder, which leaves what it leads to alone.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    const DWORD folder_link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & folder_link) == folder_link) {
        return RemoveDirectoryW(wide.c_str());
    }
    return DeleteFileW(wide.c_str());
}

bool remove_empty_directory(const Text& path)
{
    return RemoveDirectoryW(text_to_wide(path).c_str());
}

}  // namespace kevra::disk
