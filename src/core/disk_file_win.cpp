#include <windows.h>

#include <algorithm>
#include <string>

#include "core/disk_file.h"
#include "core/os_text_win.h"
#include "core/temporary_name.h"

namespace kevra::disk {

namespace {

constexpr int kAttempts = 100;

HANDLE to_native(Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

bool write_all(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// An existing file is replaced only where opening it for writing without sharing
// would succeed: not when it is read-only, a folder, or held open by another program.
// The attributes are looked at first because Wine, run by root, opens read-only files
// for writing.
bool may_replace(const std::wstring& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return false;
    }
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

// Creates a new file beside target, open for writing and shared with nobody.
HANDLE create_temporary(const Text& target, std::wstring& name)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = text_to_wide(temporary_name_beside(target));
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

OpenedFile open_for_reading(const Text& path)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, so only files are.
    HANDLE file = CreateFileW(text_to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    const auto handle = reinterpret_cast<Handle>(file);
    return {handle, length(handle)};
}

int64_t length(Handle handle)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(to_native(handle), &size) ? size.QuadPart : -1;
}

int64_t read_at(Handle handle, int64_t offset, void* buffer, int32_t size)
{
    if (size < 0 || offset < 0) {
        return -1;
    }
    // On a handle opened for synchronous use, the offset in OVERLAPPED makes ReadFile
    // read from there and wait for the bytes.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset));
    at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
    DWORD count = 0;
    if (!ReadFile(to_native(handle), buffer, static_cast<DWORD>(size), &count, &at)) {
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return count;
}

void close(Handle handle)
{
    if (handle != kNoHandle) {
        CloseHandle(to_native(handle));
    }
}

bool replace_contents(const Text& path, std::string_view bytes)
{
    const std::wstring target = text_to_wide(path);
    if (target.empty() || !may_replace(target)) {
        return false;
    }
    std::wstring temporary;
    HANDLE file = create_temporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written = write_all(file, bytes) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file);
    if (written && closed &&
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace kevra::disk
