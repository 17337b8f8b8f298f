#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/os_text.h"
#include "core/process.h"

namespace kevra {

namespace {

// Tells the parent through the pipe why the program could not be started, and ends
// the child.
[[noreturn]] void report_failure(int pipe)
{
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(pipe, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

bool run_program(const Text& command_line, bool wait)
{
    // Everything the child needs is prepared before the fork: between fork and exec
    // the child of a program with threads may only make async-signal-safe calls.
    std::vector<std::string> arguments;
    for (const Text& word : command_line_words(command_line)) {
        arguments.push_back(text_to_utf8(word));
    }
    if (arguments.empty()) {
        return false;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // The pipe closes on exec, so reading it ends without data exactly when the
    // program was started, and with the error number when it was not.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (!wait) {
            // The program runs in a grandchild of its own session; the child ends at
            // once, so the program is nobody's child here and leaves no zombie.
            ::setsid();
            const pid_t grandchild = ::fork();
            if (grandchild < 0) {
                report_failure(report[1]);
            }
            if (grandchild > 0) {
                ::_exit(0);
            }
        }
        ::execvp(argv[0], argv.data());
        report_failure(report[1]);
    }
    ::close(report[1]);
    ssize_t reported = -1;
    if (child > 0) {
        int error = 0;
        do {
            reported = ::read(report[0], &error, sizeof error);
        } while (reported < 0 && errno == EINTR);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(report[0]);
    return reported == 0;
}

}  // namespace kevra
