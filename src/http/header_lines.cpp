/*
 * Splits a header block at each line feed; every HeaderLine holds views into block, so block's
 * bytes must outlive the result.
 */
#include "http/header_lines.h"

namespace kevra::http {

std::vector<HeaderLine> header_lines(std::string_view block)
{
    std::vector<HeaderLine> lines;
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        // Without a further line feed, the rest is the last line, which ends the loop.
        const std::string_view whole = block.substr(0, end == std::string_view::npos ? block.size() : end + 1);
        block.remove_prefix(whole.size());
        lines.push_back({without_line_end(whole), whole});
    }
    return lines;
}

std::string_view without_line_end(std::string_view line)
{
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace kevra::http
