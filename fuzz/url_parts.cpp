// URL parts. For any text: the host is in lower case and holds no "/" (nor ":" unless
// the port is kept), the path starts with "/", and the port is 80 exactly when the
// host has no ":". For the addresses the program builds, "http://" + host + path,
// the parts are those pieces again.
//
// Input: the host and the path separated by the first zero byte; also read whole as
// an address.

#include <algorithm>
#include <cctype>
#include <string>

#include "check.h"
#include "http/url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    const std::string_view input = bytes_of(data, size);
    const Text any(input);
    const Text host_with_port = url_host(any, true);
    const Text host = url_host(any);
    check(to_lower(host_with_port) == host_with_port, "the host is in lower case");
    // Character-aware: a "/" or ":" that is a second byte is no separator.
    check(find_character(host_with_port.view(), '/') == std::string_view::npos, "the host ends before its slash");
    check(find_character(host.view(), ':') == std::string_view::npos, "the host without its port has no colon");
    check(host_with_port.view().starts_with(host.view()), "the port follows the host");
    check(url_path(any).view().starts_with('/'), "a path starts with a slash");
    check(find_character(host_with_port.view(), ':') != std::string_view::npos || url_port(any) == 80,
          "80 when the host has no port");

    // An address as the program builds it: a host of letters, digits, "-" and ".",
    // and a path from "/" on. A host that stands inside "http://" itself ("p", "tp")
    // is left out: the path is looked for from the host's first occurrence.
    const std::size_t zero = input.find('\0');
    if (zero == std::string_view::npos) {
        return 0;
    }
    const std::string name(input.substr(0, zero));
    const std::string path = "/" + std::string(input.substr(zero + 1));
    const bool plain_host = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    });
    if (!plain_host || std::string_view("http://").find(to_lower(Text(name)).view()) != std::string_view::npos ||
        path.find('\0') != std::string::npos) {
        return 0;
    }
    const Text address = concat_text("http://", name, path);
    check(url_host(address) == to_lower(Text(name)), "the host of a built address");
    check(url_path(address) == Text(path), "the path of a built address");
    check(url_port(address) == 80, "the port of a built address");
    return 0;
}
