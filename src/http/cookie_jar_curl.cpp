#include "http/cookie_jar.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kevra {

namespace {

using Cookies = std::vector<std::pair<std::string, std::string>>;

// Only the user-interface thread makes requests, so the store needs no lock.
std::map<std::string, Cookies>& jar()
{
    static std::map<std::string, Cookies> cookies_by_host;
    return cookies_by_host;
}

}  // namespace

void jar_store(const Text& host, const Text& name, const Text& data)
{
    std::string value(data.view().substr(0, data.view().find(';')));
    Cookies& cookies = jar()[host.str()];
    for (auto& [stored_name, stored_value] : cookies) {
        if (stored_name == name.view()) {
            stored_value = std::move(value);
            return;
        }
    }
    cookies.emplace_back(name.str(), std::move(value));
}

Text jar_cookies(const Text& host)
{
    const auto found = jar().find(host.str());
    if (found == jar().end()) {
        return {};
    }
    std::string line;
    for (const auto& [name, value] : found->second) {
        if (!line.empty()) {
            line += "; ";
        }
        if (!name.empty()) {
            line += name + "=";
        }
        line += value;
    }
    return Text(std::move(line));
}

}  // namespace kevra
