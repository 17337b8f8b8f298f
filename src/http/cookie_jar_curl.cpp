/*
 * Keeps the one process-wide cookie store behind jar_store and jar_cookies: a function-local
 * static Jar maps each host string, compared byte for byte, to its cookies in first-stored order,
 * and both functions hold the Jar's mutex throughout.
 */
#include "http/cookie_jar.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kevra {

namespace {

using Cookies = std::vector<std::pair<std::string, std::string>>;

// Exchanges on many threads store and send cookies at once, so every use of the store
// holds its lock.
struct Jar {
    std::mutex lock;
    std::map<std::string, Cookies> cookies_by_host;
};

Jar& jar()
{
    static Jar store;
    return store;
}

}  // namespace

void jar_store(const Text& host, const Text& name, const Text& data)
{
    // Cut at the first ";", or the whole of data when there is none: "abc; Path=/" stores "abc".
    std::string value(data.view().substr(0, data.view().find(';')));
    Jar& j = jar();
    const std::lock_guard<std::mutex> lock(j.lock);
    Cookies& cookies = j.cookies_by_host[host.str()];
    // A repeated name overwrites in place, so the cookie keeps its first position in the Cookie
    // line.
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
    Jar& j = jar();
    const std::lock_guard<std::mutex> lock(j.lock);
    const auto found = j.cookies_by_host.find(host.str());
    if (found == j.cookies_by_host.end()) {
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
