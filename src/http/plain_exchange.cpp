#include "http/plain_exchange.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/abandon.h"
#include "core/events.h"
#include "http/header_lines.h"
#include "http/host_slots.h"
#include "http/read_response.h"
#include "http/redirect.h"
#include "http/url.h"

namespace kevra::http {

namespace {

constexpr int32_t kReadBufferSize = 2048;
// The exchange reads every body whole, however long.
constexpr int64_t kNoBodyLimit = INT64_MAX;
constexpr int32_t kHighestPort = 65535;
constexpr char kAcceptLine[] =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

bool has_byte_where(const Text& t, bool (*matches)(unsigned char))
{
    for (const char c : t.view()) {
        if (matches(static_cast<unsigned char>(c))) {
            return true;
        }
    }
    return false;
}

bool is_not_host_byte(unsigned char byte)
{
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool digit = byte >= '0' && byte <= '9';
    return !(letter || digit || byte == '-' || byte == '.');
}

bool is_space(unsigned char byte)
{
    return byte == ' ';
}

// Addresses may be built from page content, and a platform reads its own meaning into
// what it is given: "name@other" would make a URL parser connect to other, and a line
// break in the path or in the Referer, which is the url itself, would start a header
// line of the page's choosing. Only a plain host name, a path without blanks and an
// address without control bytes go out; a port beyond 16 bits would wrap round to
// another port.
bool is_safe_to_send(const Text& url, const WebAddress& address)
{
    return !address.host.empty() && !has_byte_where(address.host, is_not_host_byte) &&
           !has_byte_where(address.path, is_space) && !has_byte_where(url, is_control_byte) && address.port >= 0 &&
           address.port <= kHighestPort;
}

void append_when_missing(Text& headers, const Text& name, const Text& line)
{
    if (find_text(headers, name, 1, true) <= 0) {
        headers = concat_text(headers, line);
    }
}

// Hands every cookie of the header block to the platform's cookie store for the host,
// handling pending events after each; false when the thread's waits were abandoned
// before every cookie was stored.
bool store_cookies(Transport& transport, const Text& host, const Response& response)
{
    const Text cookie_url = concat_text("http://", host);
    for (const ResponseCookie& cookie : response.cookies()) {
        transport.store_cookie(cookie_url, cookie.name, cookie.data);
        process_events();
        if (waits_abandoned()) {
            return false;
        }
    }
    return true;
}

// The header text without the lines that describe a form body, for the GET that a
// redirect makes of a POST: a server would wait for the body they announce.
Text without_form_lines(const Text& headers)
{
    std::string kept;
    for (const HeaderLine& line : header_lines(headers.view())) {
        const Text name = to_upper(Text(line.text.substr(0, line.text.find(':') + 1)));
        if (name != "CONTENT-TYPE:" && name != "CONTENT-LENGTH:") {
            kept += line.whole;
        }
    }
    return Text(std::move(kept));
}

// What a request that could not go out gives: nothing sent when it was the first one of
// the exchange, otherwise the first one went out and no usable response came.
Response unsent(bool first)
{
    Response response;
    response.outcome = first ? Outcome::NotSent : Outcome::NoAnswer;
    return response;
}

Response no_answer(Response response)
{
    response.outcome = Outcome::NoAnswer;
    return response;
}

// One request of the exchange; each redirect that is followed changes it.
struct Hop {
    Text url;
    Text method;
    Text headers;
    Text body;
};

}  // namespace

bool fits_header_buffer(const Text& header_block)
{
    return text_length(header_block) + 1 <= kHeaderBlockSize;
}

Response exchange(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body)
{
    return exchange(url, method, proxy, headers, body, platform_transport);
}

Response exchange(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                  const TransportMaker& make_transport)
{
    Hop hop{url, method, {}, {}};
    for (int32_t redirects = 0;; ++redirects) {
        const bool first = redirects == 0;
        const WebAddress address{false, url_host(hop.url), url_port(hop.url), url_path(hop.url)};
        if (!is_safe_to_send(hop.url, address)) {
            return unsent(first);
        }

        // Released when the hop ends, after its handles are closed.
        const HostSlot slot(address.host);
        if (!slot.held()) {
            // Only an abandoned wait goes without a slot; it ends as no answer, on the
            // first hop too.
            return no_answer(Response());
        }
        // No connection is reused: each request has a transport of its own.
        const std::unique_ptr<Transport> transport = make_transport();
        if (!transport->open_root(remove_all_spaces(proxy).empty() ? Text() : proxy, kUserAgent) ||
            !transport->open_request(address, hop.method)) {
            return unsent(first);
        }

        // The caller's header text is completed once, for the first request; the hops
        // after it send what it became.
        if (first) {
            append_when_missing(headers, "Accept: ", kAcceptLine);
            append_when_missing(headers, "Referer: ", concat_text("Referer: ", url, "\r\n"));
            append_when_missing(headers, "Accept-Language: ", "Accept-Language: zh-cn\r\n");
            const Text verb = to_upper(method);
            if (verb == "POST" && !body.empty()) {
                append_when_missing(headers, "Content-Type: ",
                                    "Content-Type: application/x-www-form-urlencoded\r\n");
                // Appended even when the caller's text holds a Content-Length line already.
                headers = concat_text(headers, "Content-Length: ", number_to_text(text_length(body)), "\r\n");
                hop.body = body;
            } else if (!method.empty() && verb != "GET" && verb != "POST") {
                return unsent(first);
            }
            hop.headers = headers;
        }

        transport->send(hop.headers, hop.body);
        Response response = read_response(*transport, kNoBodyLimit, kReadBufferSize);
        transport->close_request();
        if (response.timed_out || waits_abandoned()) {
            return no_answer(std::move(response));
        }
        if (fits_header_buffer(response.header_block) && !store_cookies(*transport, address.host, response)) {
            return no_answer(std::move(response));
        }
        const Text location = is_redirect(response.status) ? response.header("Location") : Text();
        if (location.empty()) {
            return response;
        }
        const Text next = redirect_target(hop.url, location);
        if (redirects == kMostRedirects || next.empty()) {
            return no_answer(std::move(response));
        }
        hop.url = next;
        if (drops_the_body(response.status) && to_upper(hop.method) == "POST") {
            hop.method = "GET";
            hop.body = Text();
            hop.headers = without_form_lines(hop.headers);
        }
    }
}

}  // namespace kevra::http
