#pragma once
// The fake lyric sites of tests/sites/lyric_sites.py, which the test fixture started on
// 127.0.0.1: their catalogue, their failures and the requests they received.

#include <string>
#include <vector>

#include "core/text.h"
#include "lookup/lyric_sites.h"

namespace kevra::testing {

// One song of the sites' catalogue, as raw bytes (title and singer in GBK).
struct FakeSong {
    std::string title;
    std::string singer;
    std::string lyric;
    // The keyword site's download id and the form site's lyric id; empty for the
    // song's line number.
    std::string id = {};
    // The form site's link to the song page; empty for the usual one.
    std::string link = {};
    // How the song's lyric download goes wrong ("reset", "error", ...); empty when it
    // does not.
    std::string fault = {};
};

// One request a site received; the fields are raw bytes.
struct SiteRequest {
    std::string site;  // "keyword" or "form"
    std::string method;
    std::string target;
    std::string body;
    std::string cookie;
};

// Both sites as "127.0.0.1:PORT".
LyricSites fake_sites();
// Replaces the catalogue and forgets earlier requests and failures.
void load_songs(const std::vector<FakeSong>& songs);
// From now until the next load_songs, the step ("search", "song", "download") fails:
// how "close" drops the connection, "reset" resets it once the request has come,
// "error" answers 500 with an error page.
void fail_step(const std::string& step, const std::string& how);
// Every request received since the last load_songs, in order.
std::vector<SiteRequest> received_requests();

}  // namespace kevra::testing
