#include "http/http_request.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/abandon.h"
#include "core/events.h"
#include "http/host_slots.h"
#include "http/redirect.h"
#include "http/response_cookies.h"
#include "http/transport.h"
#include "http/url.h"

namespace kevra {

namespace {

constexpr int32_t kReadBufferSize = 2048;
constexpr int64_t kMostSetAside = int64_t{16} << 20;
// The platform writes the header block and its terminating zero into a buffer of this
// size, or nothing when they do not fit.
constexpr int32_t kHeaderBlockSize = 1024;
constexpr int32_t kFailureSize = 255;
constexpr int32_t kHighestPort = 65535;
constexpr char kCookieMarker[] = "Set-Cookie: ";
constexpr char kAcceptLine[] =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

// The value of an exchange that sent nothing. It is not the empty ByteSet, so that a
// caller can tell it from an empty body.
ByteSet failure_value()
{
    return blank_bytes(kFailureSize);
}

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
bool is_safe_to_send(const Text& url, const Text& host, const Text& path, int32_t port)
{
    return !host.empty() && !has_byte_where(host, is_not_host_byte) && !has_byte_where(path, is_space) &&
           !has_byte_where(url, is_control_byte) && port >= 0 && port <= kHighestPort;
}

void append_when_missing(Text& headers, const Text& name, const Text& line)
{
    if (find_text(headers, name, 1, true) <= 0) {
        headers = concat_text(headers, line);
    }
}

// Reads until a read delivers nothing, handling pending events before every read so
// that the window stays live while the body arrives. The pieces gather in the one
// buffer that then becomes the result, set aside at the announced length where there
// is one, so that it need not grow (and be copied) step by step; a server that
// announces far more than it sends gets no more than kMostSetAside. Nothing when a
// time limit passed or the thread's waits were abandoned; each read waits a short
// slice at most, so an abandoned wait ends within one.
std::optional<ByteSet> read_body(Transport& transport)
{
    std::string body;
    ByteSet buffer = blank_bytes(kReadBufferSize);
    int32_t count = 0;
    do {
        process_events();
        if (waits_abandoned()) {
            return std::nullopt;
        }
        count = transport.read(buffer);
        if (count == Transport::kGaveUp) {
            return std::nullopt;
        }
        if (count > 0) {
            if (body.empty()) {
                const int64_t set_aside = std::clamp<int64_t>(transport.announced_length(), 0, kMostSetAside);
                body.reserve(static_cast<std::size_t>(set_aside));
            }
            body.append(buffer.view().substr(0, static_cast<std::size_t>(count)));
        }
    } while (count != 0);
    return ByteSet(std::move(body));
}

Text fitted_header_block(const Text& block)
{
    if (block.empty() || text_length(block) + 1 > kHeaderBlockSize) {
        return blank_text(kHeaderBlockSize);
    }
    return block;
}

// Hands every cookie of the header block to the platform's cookie store for the host;
// false when the thread's waits were abandoned before every cookie was stored.
bool store_cookies(const Text& host, const Text& header_block)
{
    const Text cookie_url = concat_text("http://", host);
    for (const ResponseCookie& cookie : response_cookies(header_block)) {
        store_cookie(cookie_url, cookie.name, cookie.data);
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
    std::string_view rest = headers.view();
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 2);
        rest.remove_prefix(line.size());
        const Text name = to_upper(Text(line.substr(0, line.find(':') + 1)));
        if (name != "CONTENT-TYPE:" && name != "CONTENT-LENGTH:") {
            kept += line;
        }
    }
    return Text(std::move(kept));
}

void close_in_order(Transport& transport)
{
    transport.close_request();
    transport.close_connection();
    transport.close_root();
}

// The result of an exchange that sent a request but gets no usable response: a time
// limit passed, a redirect could not be followed, or the thread's waits were
// abandoned.
ByteSet no_response(Text& response_headers)
{
    response_headers = blank_text(kHeaderBlockSize);
    return {};
}

// One request of the exchange; each redirect that is followed changes it.
struct Hop {
    Text url;
    Text method;
    Text headers;
    Text body;
};

}  // namespace

ByteSet http_request(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                     Text& response_headers)
{
    Hop hop{url, method, {}, {}};
    for (int32_t redirects = 0;; ++redirects) {
        const bool first = redirects == 0;
        const Text path = url_path(hop.url);
        const Text host = url_host(hop.url);
        const int32_t port = url_port(hop.url);
        if (!is_safe_to_send(hop.url, host, path, port)) {
            return first ? failure_value() : no_response(response_headers);
        }

        // Released when the hop ends, after its handles are closed.
        const HostSlot slot(host);
        if (!slot.held()) {
            return no_response(response_headers);
        }
        Transport transport;
        if (!transport.open_root(remove_all_spaces(proxy).empty() ? Text() : proxy)) {
            return first ? failure_value() : no_response(response_headers);
        }
        if (!transport.connect(host, port)) {
            transport.close_root();
            return first ? failure_value() : no_response(response_headers);
        }
        if (!transport.open_request(hop.method, path)) {
            transport.close_connection();
            transport.close_root();
            return first ? failure_value() : no_response(response_headers);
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
                transport.close_connection();
                transport.close_root();
                transport.close_request();
                return failure_value();
            }
            hop.headers = headers;
        }

        transport.send(hop.headers, hop.body);
        std::optional<ByteSet> result = read_body(transport);
        const Text block = transport.header_block();
        close_in_order(transport);
        if (!result) {
            return no_response(response_headers);
        }

        const Text fitted = fitted_header_block(block);
        if (find_text(fitted, kCookieMarker, 1, true) > 0 && !store_cookies(host, fitted)) {
            return no_response(response_headers);
        }
        const int32_t status = response_status(block);
        const Text location = is_redirect(status) ? header_value(block, "Location") : Text();
        if (location.empty()) {
            response_headers = fitted;
            return std::move(*result);
        }
        const Text next = redirect_target(hop.url, location);
        if (redirects == kMostRedirects || next.empty()) {
            return no_response(response_headers);
        }
        hop.url = next;
        if (drops_the_body(status) && to_upper(hop.method) == "POST") {
            hop.method = "GET";
            hop.body = Text();
            hop.headers = without_form_lines(hop.headers);
        }
    }
}

Text http_request_text(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                       Text& response_headers)
{
    return bytes_to_text(http_request(url, method, proxy, headers, body, response_headers));
}

}  // namespace kevra
