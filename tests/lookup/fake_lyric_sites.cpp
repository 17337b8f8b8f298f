/*
 * Talks to lyric_sites.py over plain http on the keyword port, which takes the control paths for
 * both sites. The ports are read once from the file KEVRA_TEST_SITES names. The catalogue goes out
 * as one line of escaped fields per song, and the request log comes back as five escaped fields
 * per request. Every field crosses escaped byte by byte, so GBK bytes, spaces and separators reach
 * the other side unchanged.
 */
#include "fake_lyric_sites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "http/http_request.h"

namespace kevra::testing {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

struct Ports {
    std::string keyword;
    std::string form;
};

const Ports& ports()
{
    static const Ports ports = [] {
        Ports found;
        const char* file = std::getenv("KEVRA_TEST_SITES");
        std::ifstream in(file == nullptr ? "" : file);
        std::string name;
        std::string port;
        while (in >> name >> port) {
            if (name == "keyword") {
                found.keyword = port;
            } else if (name == "form") {
                found.form = port;
            }
        }
        return found;
    }();
    EXPECT_FALSE(ports.keyword.empty()) << "no lyric sites in the file KEVRA_TEST_SITES names; ctest starts them";
    return ports;
}

// Every byte is escaped, letters too: "A" becomes "%41", so no raw '&', '=' or line end is left
// inside a field.
std::string escaped(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        out += '%';
        out += kHexDigits[static_cast<unsigned char>(c) >> 4];
        out += kHexDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    return out;
}

// A lone "-" stands for an empty field.
std::string unescaped(const std::string& field)
{
    if (field == "-") {
        return {};
    }
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A '%' is decoded only when two more characters follow it: "%41" gives "A", while a
        // trailing "%4" is copied as it stands.
        if (field[i] == '%' && i + 2 < field.size()) {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

Text control(const std::string& path_and_query, const std::string& body = {})
{
    Text headers;
    Text response_headers;
    const Text url = concat_text("http://127.0.0.1:", ports().keyword, path_and_query);
    return http_request_text(url, body.empty() ? "" : "POST", "", headers, Text(body), response_headers);
}

}  // namespace

LyricSites fake_sites()
{
    return {concat_text("127.0.0.1:", ports().keyword), concat_text("127.0.0.1:", ports().form)};
}

void load_songs(const std::vector<FakeSong>& songs)
{
    std::string catalogue;
    for (const FakeSong& song : songs) {
        catalogue += "title=" + escaped(song.title) + "&singer=" + escaped(song.singer) + "&lyric=" +
                     escaped(song.lyric);
        if (!song.id.empty()) {
            catalogue += "&id=" + escaped(song.id);
        }
        if (!song.link.empty()) {
            catalogue += "&link=" + escaped(song.link);
        }
        if (!song.fault.empty()) {
            // The fault is a fixed word, so it goes out unescaped, like step and how in fail_step.
            catalogue += "&fault=" + song.fault;
        }
        catalogue += "\n";
    }
    // The body of a POST cannot be empty; a blank line loads no song.
    ASSERT_EQ(control("/_songs", catalogue + "\n"), Text("ok"));
}

void fail_step(const std::string& step, const std::string& how)
{
    ASSERT_EQ(control("/_fail?step=" + step + "&how=" + how), Text("ok"));
}

std::vector<SiteRequest> received_requests()
{
    std::vector<SiteRequest> requests;
    std::istringstream lines(control("/_requests").str());
    std::string site;
    std::string method;
    std::string target;
    std::string body;
    std::string cookie;
    // Reading stops at the first request with fewer than five fields.
    while (lines >> site >> method >> target >> body >> cookie) {
        requests.push_back({unescaped(site), unescaped(method), unescaped(target), unescaped(body), unescaped(cookie)});
    }
    return requests;
}

}  // namespace kevra::testing
