#pragma once
// Running the programs that write and read tags for the tag writer tests: programs that
// share no code with Kevra, started without a shell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kevra::testing {

// Runs the program arguments[0] with the rest as its arguments and returns whether it
// exited with 0.
bool run(const std::vector<std::string>& arguments);
// The same, giving what the program wrote to its standard output; nothing when it did
// not exit with 0.
std::optional<std::string> output_of(const std::vector<std::string>& arguments);

// bytes as two hexadecimal digits each, so that any bytes pass as an argument.
std::string hex(std::string_view bytes);

}  // namespace kevra::testing
