#include "http/redirect.h"

#include <string>
#include <string_view>

#include "http/url.h"

namespace kevra {

namespace {

constexpr std::string_view kScheme = "http://";
constexpr std::string_view kSecureScheme = "https://";

bool is_blank_or_control(char c)
{
    return c == ' ' || is_control_byte(c);
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool starts_with_ignoring_case(std::string_view text, std::string_view start)
{
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(start[i]);
        if (a != b && !(is_letter(text[i]) && (a | 0x20) == (b | 0x20))) {
            return false;
        }
    }
    return true;
}

// A scheme is letters, digits, "+", "-" and "." before a ":" that comes before any "/",
// "?" or "#"; a relative path cannot begin that way.
bool names_a_scheme(std::string_view location)
{
    const std::size_t colon = location.find(':');
    return colon != std::string_view::npos && colon > 0 && location.find_first_of("/?#") > colon &&
           is_letter(location.front());
}

// True when location must not be followed whatever it names: it is empty or holds a
// blank or a control byte.
bool is_unusable(std::string_view location)
{
    for (const char c : location) {
        if (is_blank_or_control(c)) {
            return true;
        }
    }
    return location.empty();
}

// The directory of a path: up to its last "/" before any query.
std::string_view directory_of(std::string_view path)
{
    return path.substr(0, path.substr(0, path.find('?')).rfind('/') + 1);
}

}  // namespace

bool is_redirect(int32_t status)
{
    return drops_the_body(status) || status == 307 || status == 308;
}

bool drops_the_body(int32_t status)
{
    return status == 301 || status == 302 || status == 303;
}

Text redirect_target(const Text& url, const Text& location)
{
    const std::string_view to = location.view();
    if (is_unusable(to)) {
        return {};
    }
    if (starts_with_ignoring_case(to, kScheme)) {
        // The scheme in small letters, as the address parts look for it.
        return concat_text(kScheme, to.substr(kScheme.size()));
    }
    if (names_a_scheme(to)) {
        return {};
    }
    if (to.starts_with("//")) {
        return concat_text("http:", to);
    }
    const Text origin = concat_text(kScheme, url_host(url, true));
    if (to.starts_with('/')) {
        return concat_text(origin, to);
    }
    return concat_text(origin, directory_of(url_path(url).view()), to);
}

Text client_redirect_target(const http::WebAddress& from, const Text& location)
{
    const std::string_view to = location.view();
    if (is_unusable(to)) {
        return {};
    }
    if (starts_with_ignoring_case(to, kSecureScheme)) {
        return concat_text(kSecureScheme, to.substr(kSecureScheme.size()));
    }
    if (starts_with_ignoring_case(to, kScheme)) {
        return from.secure ? Text() : concat_text(kScheme, to.substr(kScheme.size()));
    }
    if (names_a_scheme(to)) {
        return {};
    }
    if (to.starts_with("//")) {
        return concat_text(from.secure ? "https:" : "http:", to);
    }
    if (to.starts_with('/')) {
        return concat_text(from.origin(), to);
    }
    return concat_text(from.origin(), directory_of(from.path.view()), to);
}

}  // namespace kevra
