#pragma once
// Writing to a POSIX file descriptor, for the Linux files of every layer.

#include <string_view>

namespace kevra {

// Writes every byte of bytes to fd, going on after a signal interrupted the call.
// False when the descriptor takes no more (a full disk, a closed pipe).
bool write_all(int fd, std::string_view bytes);

}  // namespace kevra
