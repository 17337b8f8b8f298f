/*
 * Reads the ports of the local test servers from the file that the KEVRA_TEST_SITES variable
 * names, and builds addresses and query values that point at them. local_sites parses the file on
 * its first call and keeps the ports in a function-local static; site_url and site_requests both
 * go through it. site_requests fetches the recording site's /history page and counts how often a
 * marker appears there, so a test can check what the site was asked for.
 */
#include "local_sites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "http/http_request.h"

namespace kevra::testing {

namespace {

LocalSites read_sites()
{
    LocalSites sites;
    const char* file = std::getenv("KEVRA_TEST_SITES");
    // An unset variable opens the empty path, which does not open, so the loop below reads nothing
    // and every port stays 0.
    std::ifstream in(file == nullptr ? "" : file);
    std::string name;
    int32_t port = 0;
    // Maps each name the file may hold to the LocalSites member it sets, so one lookup assigns any
    // field.
    const std::map<std::string, int32_t LocalSites::*> ports = {
        {"site", &LocalSites::site},
        {"proxy", &LocalSites::proxy},
        {"closed", &LocalSites::closed},
        {"service", &LocalSites::service},
        {"service_tls", &LocalSites::service_tls},
        {"service_wrong_name", &LocalSites::service_wrong_name},
        {"service_expired", &LocalSites::service_expired},
        {"service_unknown_ca", &LocalSites::service_unknown_ca},
    };
    // The file is whitespace-separated name and port pairs. Reading stops at the first pair that
    // does not parse, unknown names are skipped, and a repeated name keeps its last port.
    while (in >> name >> port) {
        if (const auto found = ports.find(name); found != ports.end()) {
            sites.*(found->second) = port;
        }
    }
    return sites;
}

}  // namespace

const LocalSites& local_sites()
{
    // Initialised once, thread-safely, on first use; later calls never reread the file.
    static const LocalSites sites = read_sites();
    // EXPECT_NE only marks the current test failed, so a missing file still returns all-zero
    // ports.
    EXPECT_NE(sites.site, 0) << "no sites in the file KEVRA_TEST_SITES names; ctest starts them";
    return sites;
}

Text site_url(std::string_view path_and_query, std::string_view host)
{
    return concat_text("http://", host, ":", number_to_text(local_sites().site), path_and_query);
}

Text service_url(std::string_view scheme, int32_t port, std::string_view path_and_query, std::string_view host)
{
    return concat_text(scheme, "://", host, ":", number_to_text(port), path_and_query);
}

std::string query_escape(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : bytes) {
        // Unsigned keeps bytes above 0x7F positive, so both kDigits indexes stay within 0..15.
        const auto byte = static_cast<unsigned char>(c);
        // A space (0x20) becomes %20, byte 0xE9 becomes %E9, and "a-b" stays as it is.
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= 'A' && byte <= 'Z') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 0x0F];
        }
    }
    return escaped;
}

int site_requests(std::string_view marker)
{
    Text headers;
    Text response_headers;
    // The response headers land in a local and are dropped; only the page text is searched.
    const Text history = http_request_text(site_url("/history"), "", "", headers, "", response_headers);
    int count = 0;
    // Each search resumes just past the previous match, so matches never overlap: marker "aa" in
    // "aaaa" counts 2.
    for (std::size_t at = history.view().find(marker); at != std::string_view::npos;
         at = history.view().find(marker, at + marker.size())) {
        ++count;
    }
    return count;
}

bool site_received(std::string_view marker)
{
    return site_requests(marker) > 0;
}

}  // namespace kevra::testing
