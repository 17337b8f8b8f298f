#pragma once
// Running the tag writers (python scripts with mutagen, ffmpeg) from the tests: no
// shell, arguments as they are, names handed over in hexadecimal so that any bytes get
// through.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace kevra::testing {

// Runs a program with its arguments (no shell) and returns whether it exited with 0.
inline bool run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

// The playing time mutagen reads from the song at path, in seconds; negative when it
// reads none.
inline double mutagen_length(const std::string& path)
{
    const std::string out = path + ".length";
    if (!run({KEVRA_PYTHON, KEVRA_MUTAGEN_LENGTH_SCRIPT, path, out})) {
        return -1;
    }
    std::ifstream in(out);
    double seconds = -1;
    in >> seconds;
    return seconds;
}

// The argument of write_tags.py for the entries of a SYLT frame: "STAMP:TEXT" (the
// text in hexadecimal) joined by ",".
struct TimedLine {
    uint32_t stamp;
    std::string text;
};
inline std::string timed_lines_argument(const std::vector<TimedLine>& lines)
{
    std::string out;
    for (const TimedLine& line : lines) {
        out += (out.empty() ? "" : ",") + std::to_string(line.stamp) + ":" + hex(line.text);
    }
    return out;
}

}  // namespace kevra::testing
