#include "http/web_address.h"

#include <string>
#include <string_view>

namespace kevra::http {

namespace {

constexpr int32_t kHttpPort = 80;
constexpr int32_t kHttpsPort = 443;
constexpr int32_t kHighestPort = 65535;

bool is_host_byte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool starts_with_ignoring_case(std::string_view text, std::string_view start)
{
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        // Setting bit 0x20 lowers an ASCII capital ('H' 0x48 gives 'h' 0x68) and leaves ':' and
        // '/' unchanged, so start must be written in lower case.
        if ((text[i] | 0x20) != start[i]) {
            return false;
        }
    }
    return true;
}

// The port's digits as a number; nothing for an empty text, another byte or a number
// outside 1 to 65535.
std::optional<int32_t> port_number(std::string_view digits)
{
    // Five digits at most keep port within 99999, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    int32_t port = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        port = port * 10 + (digit - '0');
    }
    // Catches "0" and "70000", which pass the length check.
    if (port < 1 || port > kHighestPort) {
        return std::nullopt;
    }
    return port;
}

}  // namespace

Text WebAddress::origin() const
{
    const int32_t default_port = secure ? kHttpsPort : kHttpPort;
    const Text shown_port = port == default_port ? Text() : concat_text(":", number_to_text(port));
    return concat_text(secure ? "https://" : "http://", host, shown_port);
}

std::optional<WebAddress> web_address(const Text& url)
{
    std::string_view rest = url.view();
    for (const char c : rest) {
        if (c == ' ' || is_control_byte(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    WebAddress address;
    if (starts_with_ignoring_case(rest, "https://")) {
        address.secure = true;
        rest.remove_prefix(8);
    } else if (starts_with_ignoring_case(rest, "http://")) {
        rest.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    address.path = slash == std::string_view::npos ? Text("/") : Text(rest.substr(slash));
    address.port = address.secure ? kHttpsPort : kHttpPort;
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        const std::optional<int32_t> port = port_number(authority.substr(colon + 1));
        if (!port) {
            return std::nullopt;
        }
        address.port = *port;
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) {
        return std::nullopt;
    }
    for (const char c : authority) {
        if (!is_host_byte(c)) {
            return std::nullopt;
        }
    }
    address.host = to_lower(Text(authority));
    return address;
}

}  // namespace kevra::http
