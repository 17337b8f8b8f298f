#pragma once
// Running the tag writers of the tests: programs started without a shell, and names
// handed to them in hexadecimal, so that any bytes pass through their command lines.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kevra::testing {

namespace detail {

// Starts a program with its arguments, its output to out_fd unless that is -1; returns
// the child's id, or -1.
inline pid_t start(const std::vector<std::string>& arguments, int out_fd)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (out_fd != -1) {
            ::dup2(out_fd, STDOUT_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

inline bool exited_well(pid_t child)
{
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace detail

// Runs a program with its arguments (no shell) and returns whether it exited with 0.
inline bool run(const std::vector<std::string>& arguments)
{
    return detail::exited_well(detail::start(arguments, -1));
}

// The output of a program that exited with 0, or nothing.
inline std::optional<std::string> output_of(const std::vector<std::string>& arguments)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = detail::start(arguments, pipe_ends[1]);
    ::close(pipe_ends[1]);
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    if (!detail::exited_well(child)) {
        return std::nullopt;
    }
    return output;
}

inline std::string hex(std::string_view bytes)
{
    std::string out;
    char pair[3];
    for (const char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        out += pair;
    }
    return out;
}

}  // namespace kevra::testing
