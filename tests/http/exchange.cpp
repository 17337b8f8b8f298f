/*
 * Implements the shared exchange helpers. request wraps http_request and keeps both the header
 * text it completes and the raw response block. EventCounter installs an event hook that counts
 * calls in file-level counters. The counters are shared globals that each constructor zeroes, so
 * one counter is meant to be alive at a time.
 */
#include "exchange.h"

#include "core/events.h"
#include "http/http_request.h"
#include "local_sites.h"

namespace kevra::testing {

namespace {

int call_count = 0;
int off_thread_count = 0;
// thread_local, so it is true only on the thread that constructed the counter, and count_call sees
// false on any other thread.
thread_local bool installing_thread = false;

void count_call()
{
    ++call_count;
    if (!installing_thread) {
        ++off_thread_count;
    }
}

}  // namespace

Exchange request(const Text& url, const Text& method, const Text& headers, const Text& body, const Text& proxy)
{
    // response_headers starts as "left alone", so a test can tell whether http_request wrote it.
    Exchange exchange{{}, headers, "left alone"};
    exchange.body = http_request(url, method, proxy, exchange.headers, body, exchange.response_headers);
    return exchange;
}

Text responding_with(std::initializer_list<std::string_view> header_lines, std::string_view more_query,
                     std::string_view host)
{
    std::string query = "/respond?";
    for (const std::string_view line : header_lines) {
        query += "header=" + query_escape(line) + "&";
    }
    return site_url(query + std::string(more_query), host);
}

std::string next_cookie_line(std::string_view host)
{
    const Exchange echo = request(site_url("/echo/cookies", host));
    const std::string_view sent = echo.sent();
    const std::size_t at = sent.find("\r\nCookie: ");
    if (at == std::string_view::npos) {
        return {};
    }
    // at + 2 skips the leading line break, so the result runs from "Cookie: " up to, but not
    // including, that line's closing line break.
    return std::string(sent.substr(at + 2, sent.find("\r\n", at + 2) - at - 2));
}

ByteSet failure_value()
{
    return ByteSet(std::string(255, '\0'));
}

EventCounter::EventCounter()
{
    call_count = 0;
    off_thread_count = 0;
    installing_thread = true;
    set_event_hooks({&count_call, nullptr});
}

EventCounter::~EventCounter()
{
    set_event_hooks({});
    installing_thread = false;
}

int EventCounter::calls() const
{
    return call_count;
}

int EventCounter::calls_off_thread() const
{
    return off_thread_count;
}

}  // namespace kevra::testing
