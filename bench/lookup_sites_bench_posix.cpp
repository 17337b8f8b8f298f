// How much the lyric lookups add to the network's own time: 1,000 lookups against each
// fake lyric site on loopback (tests/sites/lyric_sites.py, started here), against a
// plain libcurl loop that makes the same requests (a new handle, so a new connection,
// for every request, as http_request never reuses one). Goal: at most 1.3 times the
// wall-clock time of the plain loop for each site. Each figure is the fastest of a few
// rounds, as the machine is shared. Exits with 1 when a goal is missed.

#include <curl/curl.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "lookup/form_site.h"
#include "lookup/keyword_site.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLookups = 1000;
constexpr int kRounds = 3;
// 歌词 and 周 in GBK, and their UTF-8 bytes escaped as the keyword site is asked.
constexpr char kTitle[] = "\xB8\xE8\xB4\xCA";
constexpr char kSinger[] = "\xD6\xDC";
constexpr char kKeyword[] = "%E6%AD%8C%E8%AF%8D+%E5%91%A8";
// A lyric of a usual size: 60 lines.
const std::string kLyric = [] {
    std::string lyric;
    for (int line = 0; line < 60; ++line) {
        lyric += "[00:" + std::to_string(10 + line % 50) + ".00]\xB5\xDA\xD2\xBB\xBE\xE4 a line of the song\r\n";
    }
    return lyric;
}();

struct Sites {
    pid_t process = 0;
    std::string keyword;
    std::string form;
};

std::string escaped(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        out += '%';
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    return out;
}

Sites start_sites()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kevra-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string songs = (folder / "songs").string();
    const std::string ports = (folder / "ports").string();
    std::ofstream(songs) << "title=" << escaped(kTitle) << "&singer=" << escaped(kSinger) << "&lyric=" << escaped(kLyric)
                         << "\n";
    Sites sites;
    sites.process = fork();
    if (sites.process == 0) {
        execlp("python3", "python3", KEVRA_LYRIC_SITES, "--keyword-port", "0", "--form-port", "0", "--port-file",
               ports.c_str(), "--songs", songs.c_str(), nullptr);
        _exit(127);
    }
    for (int wait = 0; wait < 200 && !std::filesystem::exists(ports); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(ports);
    std::string name;
    std::string port;
    while (in >> name >> port) {
        (name == "keyword" ? sites.keyword : sites.form) = "127.0.0.1:" + port;
    }
    std::filesystem::remove_all(folder);
    return sites;
}

size_t keep(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// One request with a new handle, as the lookup makes it; the cookie text is sent when
// given and the response's cookies stored into it.
std::string plain_request(const std::string& url, const std::string& form, std::string* cookie = nullptr)
{
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (!form.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    }
    if (cookie != nullptr) {
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
        if (!cookie->empty()) {
            curl_easy_setopt(curl, CURLOPT_COOKIE, cookie->c_str());
        }
    }
    curl_easy_perform(curl);
    if (cookie != nullptr && cookie->empty()) {
        curl_slist* cookies = nullptr;
        curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &cookies);
        if (cookies != nullptr) {
            // Netscape format: the name and the value are the last two fields.
            const std::string line = cookies->data;
            const size_t value = line.rfind('\t');
            const size_t name = line.rfind('\t', value - 1);
            *cookie = line.substr(name + 1, value - name - 1) + "=" + line.substr(value + 1);
        }
        curl_slist_free_all(cookies);
    }
    curl_easy_cleanup(curl);
    return body;
}

std::string plain_keyword_lookup(const std::string& site)
{
    plain_request("http://" + site + "/?keyword=" + kKeyword + "&field=all", "");
    return plain_request("http://" + site + "/download/lrc/1", "");
}

std::string plain_form_lookup(const std::string& site)
{
    std::string cookie;
    plain_request("http://" + site + "/souge1.asp", std::string("gm=") + kTitle + "&gs=" + kSinger, &cookie);
    plain_request("http://" + site + "/song.asp?id=1", "", &cookie);
    return plain_request("http://" + site + "/downlrc.asp", "id_gc=1", &cookie);
}

// The fastest wall-clock time of kLookups lookups over the rounds, in seconds; -1 when
// a lookup did not return the lyric.
double fastest_seconds(const std::function<std::string()>& lookup)
{
    double fastest = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kLookups; ++i) {
            if (lookup() != kLyric) {
                return -1;
            }
        }
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return fastest;
}

bool report(const char* site, double lookups, double plain)
{
    const double ratio = lookups / plain;
    const bool met = lookups > 0 && plain > 0 && ratio <= 1.3;
    std::printf("%-14s lookups %6.2f s, plain libcurl %6.2f s: %5.2f  (goal <= 1.3)%s\n", site, lookups, plain, ratio,
                met ? "" : "  MISSED");
    return met;
}

}  // namespace

int main()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const Sites sites = start_sites();
    if (sites.keyword.empty() || sites.form.empty()) {
        std::fprintf(stderr, "the fake lyric sites did not start\n");
        return 1;
    }
    std::printf("%d lookups per round, fastest of %d rounds\n", kLookups, kRounds);
    const bool keyword_met = report(
        "keyword site",
        fastest_seconds([&] {
            kevra::SiteRequests requests;
            return kevra::keyword_site_lookup(kTitle, kSinger, kevra::Text(sites.keyword), requests).str();
        }),
        fastest_seconds([&] { return plain_keyword_lookup(sites.keyword); }));
    const bool form_met =
        report("form site",
               fastest_seconds([&] {
                   kevra::SiteRequests requests;
                   return kevra::form_site_lookup(kTitle, kSinger, kevra::Text(sites.form), requests).str();
               }),
               fastest_seconds([&] { return plain_form_lookup(sites.form); }));
    kill(sites.process, SIGTERM);
    waitpid(sites.process, nullptr, 0);
    return keyword_met && form_met ? 0 : 1;
}
