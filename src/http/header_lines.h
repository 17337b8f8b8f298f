#pragma once
// The lines of a header block, the one place where a block is cut into lines. A block is
// bytes, not text of any code page: a line ends at every line feed, whatever byte
// stands before it, so a byte of 0x80 or more at the end of one line never joins the
// next line to it.

#include <string_view>
#include <vector>

namespace kevra::http {

struct HeaderLine {
    // The line without its line feed and a carriage return before it.
    std::string_view text;
    // The line with its end as it stood, so that the lines joined give the block back.
    std::string_view whole;
};

// Every line of block in order; the last one may lack a line end.
std::vector<HeaderLine> header_lines(std::string_view block);
// One line without its line feed and a carriage return before it.
std::string_view without_line_end(std::string_view line);

}  // namespace kevra::http
