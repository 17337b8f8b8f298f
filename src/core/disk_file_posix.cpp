#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/descriptor_posix.h"
#include "core/disk_file.h"
#include "core/os_text.h"
#include "core/temporary_name.h"

namespace kevra::disk {

namespace {

constexpr int kAttempts = 100;

int open_retrying(const std::string& path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Windows refuses to replace a read-only file, but a rename here would replace it
// regardless of its permissions, even for root. So a file counts as read-only when
// it has no write permission bit at all (as Wine also sees it), or when this user may
// not write it.
bool may_replace(const std::string& path, const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Creates a new file beside target, readable and writable as a new file would be;
// -1 when none can be created.
int create_temporary(const Text& target, std::string& name)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = text_to_utf8(temporary_name_beside(target));
        const int fd = open_retrying(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

OpenedFile open_for_reading(const Text& path)
{
    const int fd = open_retrying(text_to_utf8(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(fd);
        return {};
    }
    return {fd, status.st_size};
}

int64_t length(Handle handle)
{
    struct stat status {};
    if (::fstat(static_cast<int>(handle), &status) != 0) {
        return -1;
    }
    return status.st_size;
}

int64_t read_at(Handle handle, int64_t offset, void* buffer, int32_t size)
{
    if (size < 0 || offset < 0) {
        return -1;
    }
    ssize_t count = -1;
    do {
        count = ::pread(static_cast<int>(handle), buffer, static_cast<std::size_t>(size), static_cast<off_t>(offset));
    } while (count < 0 && errno == EINTR);
    return count;
}

void close(Handle handle)
{
    if (handle != kNoHandle) {
        ::close(static_cast<int>(handle));
    }
}

bool replace_contents(const Text& path, std::string_view bytes)
{
    const std::string target = text_to_utf8(path);
    if (target.empty()) {
        return false;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !may_replace(target, old)) {
        return false;
    }
    std::string temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) {
        return false;
    }
    // The new file keeps the permissions of the one it replaces. Its data reaches the
    // disk before the rename, so a crash leaves the old or the new content, never a
    // mixture or an empty file.
    const bool written = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) && write_all(fd, bytes) &&
                         ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace kevra::disk
