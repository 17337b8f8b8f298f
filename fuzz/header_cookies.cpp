// The cookie pass over a response header block, against a reference written from
// response_cookies.h: a line feed always ends a header line (whatever byte stands
// before it), and no cookie kept holds a control byte.
//
// Input: the header block.

#include <algorithm>
#include <string>
#include <vector>

#include "check.h"
#include "http/response_cookies.h"

namespace kevra::fuzz {
namespace {

// The first character-aware occurrence of needle in line, ignoring the case of ASCII
// letters; npos when none.
std::size_t find_ignoring_case(std::string_view line, std::string_view needle)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t at = 0; at < line.size(); at = character_end(line, at)) {
        if (line.size() - at >= needle.size() &&
            std::equal(needle.begin(), needle.end(), line.begin() + static_cast<std::ptrdiff_t>(at),
                       [&](char a, char b) { return fold(a) == fold(b); })) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::vector<ResponseCookie> reference_cookies(std::string_view block)
{
    std::vector<ResponseCookie> cookies;
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find('\n', start);
        if (end == std::string_view::npos) {
            end = block.size();
        }
        std::string_view line = block.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (find_ignoring_case(line, "set-cookie: ") == std::string_view::npos) {
            continue;
        }
        const std::string_view cookie = line.substr(12);
        const std::size_t equals = find_character(cookie, '=');
        ResponseCookie found = equals == std::string_view::npos
                                   ? ResponseCookie{Text(), Text(cookie)}
                                   : ResponseCookie{Text(cookie.substr(0, equals)), Text(cookie.substr(equals + 1))};
        if (!holds_control_byte(found.name.view()) && !holds_control_byte(found.data.view())) {
            cookies.push_back(found);
        }
    }
    return cookies;
}

}  // namespace
}  // namespace kevra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    const Text block(bytes_of(data, size));
    const std::vector<ResponseCookie> cookies = response_cookies(block);
    const std::vector<ResponseCookie> expected = reference_cookies(block.view());
    check(cookies.size() == expected.size(), "one cookie for each Set-Cookie line without control bytes");
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        check(!holds_control_byte(cookies[i].name.view()) && !holds_control_byte(cookies[i].data.view()),
              "no cookie holds a control byte");
        check(cookies[i].name == expected[i].name && cookies[i].data == expected[i].data, "each cookie's name and data");
    }
    return 0;
}
