/*
 * Starts helper programs with fork and execv, without a shell, and waits for them. run and
 * output_of share run_writing_to and differ only in whether the child's standard output is
 * captured through a pipe. hex turns any bytes into lowercase hexadecimal pairs.
 */
#include "songs/tag_writers/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace kevra::testing {

namespace {

// Starts the program and waits for it; what it writes to its standard output goes to
// written, or to the test's own standard output when written is null.
bool run_writing_to(const std::vector<std::string>& arguments, std::string* written)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // The pipe is opened only when output is captured; otherwise pipe_ends stay -1 and are never
    // used.
    int pipe_ends[2] = {-1, -1};
    if (written != nullptr && ::pipe(pipe_ends) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    // If execv fails, the child exits with 127, so the parent sees a non-zero exit and no copy of
    // the test runs on.
    if (child == 0) {
        if (written != nullptr) {
            ::dup2(pipe_ends[1], STDOUT_FILENO);
            ::close(pipe_ends[0]);
            ::close(pipe_ends[1]);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent closes its write end before reading, or read would never see end of file.
    if (written != nullptr) {
        ::close(pipe_ends[1]);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
            written->append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe_ends[0]);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool run(const std::vector<std::string>& arguments)
{
    return run_writing_to(arguments, nullptr);
}

std::optional<std::string> output_of(const std::vector<std::string>& arguments)
{
    std::string written;
    if (!run_writing_to(arguments, &written)) {
        return std::nullopt;
    }
    return written;
}

std::string hex(std::string_view bytes)
{
    std::string out;
    char pair[3];
    for (const char c : bytes) {
        // The unsigned cast keeps bytes above 0x7F from printing as negative: the bytes 0x00 0xE5
        // give "00e5".
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        out += pair;
    }
    return out;
}

}  // namespace kevra::testing
