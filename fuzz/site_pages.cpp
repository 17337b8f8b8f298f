// Both lyric sites' page handling, whatever the pages say: the lookup asks only its
// own site, sends no control byte in an address or a form, and never reads past a
// list (an element number outside a list ends the program, which counts as a finding).
// The pages come through a seam of this program's own: it defines the HTTP exchange
// that the site requests call, so no request leaves the process.
//
// Input: the title, the singer, then the pages the site answers with in turn, all
// separated by zero bytes; the title's and singer's control bytes are dropped, since
// the song tags they come from are not pages. The keyword site's results are also
// collected from the first page and chosen among for the title and singer.

#include <string>
#include <vector>

#include "check.h"
#include "http/plain_exchange.h"
#include "http/url.h"
#include "lookup/form_site.h"
#include "lookup/keyword_results.h"
#include "lookup/keyword_site.h"

namespace kevra {

namespace {

constexpr char kSite[] = "lyrics.example";

std::vector<Text> g_pages;
std::size_t g_next_page = 0;

}  // namespace

// The seam: each exchange is checked and answered by the next page, or left without an
// answer once the pages are used up.
http::Response http::exchange(const Text& url, const Text&, const Text&, Text&, const Text& body)
{
    using fuzz::check;
    using fuzz::holds_control_byte;
    check(url.view().starts_with(concat_text("http://", kSite, "/").view()), "a request goes to the site's own base");
    check(url_host(url, true) == Text(kSite), "a request asks the site's own host");
    check(!holds_control_byte(url.view()), "no control byte in an address");
    check(!holds_control_byte(body.view()), "no control byte in a form");
    http::Response response;
    response.outcome = http::Outcome::NoAnswer;
    if (g_next_page < g_pages.size()) {
        response = {http::Outcome::Answered, 200, "HTTP/1.1 200 OK\r\n\r\n", ByteSet(g_pages[g_next_page++].view()),
                    false};
    }
    return response;
}

}  // namespace kevra

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    std::vector<Text> parts;
    std::string_view rest = bytes_of(data, size);
    while (true) {
        const std::size_t zero = rest.find('\0');
        parts.emplace_back(rest.substr(0, zero));
        if (zero == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(zero + 1);
    }
    const auto without_controls = [](const Text& t) {
        std::string kept;
        for (const char c : t.view()) {
            if (!holds_control_byte(std::string_view(&c, 1))) {
                kept += c;
            }
        }
        return Text(std::move(kept));
    };
    const Text title = without_controls(parts[0]);
    const Text singer = parts.size() > 1 ? without_controls(parts[1]) : Text();
    g_pages.assign(parts.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(parts.size())), parts.end());

    SiteRequests requests;
    g_next_page = 0;
    keyword_site_lookup(title, singer, kSite, requests);
    g_next_page = 0;
    form_site_lookup(title, singer, kSite, requests);

    if (!g_pages.empty()) {
        const KeywordResults results = collect_results(g_pages.front());
        const int32_t chosen = choose_result(results, concat_text(title, singer));
        check(chosen >= 0 && chosen <= results.downloads.size(), "the chosen result is one of the list's");
    }
    return 0;
}
