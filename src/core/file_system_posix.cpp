/*
 * Maps each folder and file step onto one POSIX call, converting the path to UTF-8 first and
 * reporting success as true.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_system.h"
#include "core/os_text.h"

namespace kevra::disk {

bool make_directory(const Text& path)
{
    return ::mkdir(text_to_utf8(path).c_str(), 0777) == 0;
}

bool remove_file(const Text& path)
{
    return ::unlink(text_to_utf8(path).c_str()) == 0;
}

bool remove_empty_directory(const Text& path)
{
    return ::rmdir(text_to_utf8(path).c_str()) == 0;
}

bool same_file(const Text& a, const Text& b)
{
    struct stat first {};
    struct stat second {};
    // Matching device and inode numbers identify one file however it is spelt, since stat follows
    // links.
    return ::stat(text_to_utf8(a).c_str(), &first) == 0 && ::stat(text_to_utf8(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace kevra::disk
