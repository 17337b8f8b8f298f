// Command-line quoting: the arguments, each quoted and joined by blanks, give a
// command line whose words are the arguments again, for every byte string.
//
// Input: the arguments, separated by zero bytes (a Text holds none).

#include <string>
#include <vector>

#include "check.h"
#include "core/process.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    std::vector<Text> arguments;
    std::string line;
    std::string_view rest = bytes_of(data, size);
    while (true) {
        const std::size_t zero = rest.find('\0');
        arguments.emplace_back(rest.substr(0, zero));
        const Text quoted = quote_argument(arguments.back());
        const TextArray alone = command_line_words(quoted);
        check(alone.size() == 1 && alone.at(1) == arguments.back(), "a quoted argument is one word, itself");
        line += (line.empty() ? "" : " ") + quoted.str();
        if (zero == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(zero + 1);
    }
    const TextArray words = command_line_words(Text(line));
    check(words.size() == static_cast<int32_t>(arguments.size()), "one word for each argument");
    for (int32_t i = 1; i <= words.size(); ++i) {
        check(words.at(i) == arguments[static_cast<std::size_t>(i - 1)], "each word is its argument");
    }
    return 0;
}
