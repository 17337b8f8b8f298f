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

namespace {

// The volume and the number that together name a file or folder on Windows; false
// when it cannot be opened. Opening for no access, with backup semantics, reaches
// folders too and disturbs no program that holds the file.
bool file_identity(const Text& path, BY_HANDLE_FILE_INFORMATION& information)
{
    const HANDLE file = CreateFileW(text_to_wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    return known;
}

}  // namespace

bool same_file(const Text& a, const Text& b)
{
    BY_HANDLE_FILE_INFORMATION first {};
    BY_HANDLE_FILE_INFORMATION second {};
    return file_identity(a, first) && file_identity(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace kevra::disk
