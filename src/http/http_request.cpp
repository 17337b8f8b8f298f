#include "http/http_request.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/events.h"
#include "core/files.h"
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
constexpr int32_t kCookieMarkerLength = 12;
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

bool is_control(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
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

bool is_carriage_return(unsigned char byte)
{
    return byte == '\r';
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
           !has_byte_where(url, is_control) && port >= 0 && port <= kHighestPort;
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
// announces far more than it sends gets no more than kMostSetAside.
ByteSet read_body(Transport& transport)
{
    std::string body;
    ByteSet buffer = blank_bytes(kReadBufferSize);
    int32_t count = 0;
    do {
        process_events();
        count = transport.read(buffer);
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

// Hands every "Set-Cookie: " line of the header block to the platform's cookie store:
// the name is what stands before the first "=", the data everything after it.
void store_cookies(const Text& host, const Text& header_block)
{
    // The line reader stops in front of a 0x1A byte without consuming it, so lines
    // are read only up to the first one; past it the pass would never end.
    const int32_t stop = find_text(header_block, "\x1A");
    const Text lines = stop > 0 ? text_left(header_block, stop - 1) : header_block;
    const Text cookie_url = concat_text("http://", host);
    const FileNumber stream = open_memory_stream();
    stream_write_text(stream, lines);
    stream_rewind(stream);
    while (!stream_at_end(stream)) {
        const Text line = stream_read_line(stream);
        // A carriage return left inside a line would go out again inside the Cookie
        // line of later requests, where a server may take it for a line break.
        if (find_text(line, kCookieMarker, 1, true) > 0 && !has_byte_where(line, is_carriage_return)) {
            const Text rest = replace_text_at(line, 1, kCookieMarkerLength);
            const int32_t equals = find_text(rest, "=");
            store_cookie(cookie_url, text_left(rest, equals - 1), text_right(rest, text_length(rest) - equals));
        }
        process_events();
    }
    close_file(stream);
}

}  // namespace

ByteSet http_request(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                     Text& response_headers)
{
    const Text path = url_path(url);
    const Text host = url_host(url);
    const int32_t port = url_port(url);
    if (!is_safe_to_send(url, host, path, port)) {
        return failure_value();
    }

    Transport transport;
    if (!transport.open_root(remove_all_spaces(proxy).empty() ? Text() : proxy)) {
        return failure_value();
    }
    if (!transport.connect(host, port)) {
        transport.close_root();
        return failure_value();
    }
    if (!transport.open_request(method, path)) {
        transport.close_connection();
        transport.close_root();
        return failure_value();
    }

    append_when_missing(headers, "Accept: ", kAcceptLine);
    append_when_missing(headers, "Referer: ", concat_text("Referer: ", url, "\r\n"));
    append_when_missing(headers, "Accept-Language: ", "Accept-Language: zh-cn\r\n");

    const Text verb = to_upper(method);
    if (method.empty() || verb == "GET") {
        transport.send(headers, Text());
    } else if (verb == "POST") {
        if (!body.empty()) {
            append_when_missing(headers, "Content-Type: ", "Content-Type: application/x-www-form-urlencoded\r\n");
            // Appended even when the caller's text holds a Content-Length line already.
            headers = concat_text(headers, "Content-Length: ", number_to_text(text_length(body)), "\r\n");
        }
        transport.send(headers, body);
    } else {
        transport.close_connection();
        transport.close_root();
        transport.close_request();
        return failure_value();
    }

    ByteSet result = read_body(transport);
    response_headers = fitted_header_block(transport.header_block());
    transport.close_request();
    transport.close_connection();
    transport.close_root();

    if (find_text(response_headers, kCookieMarker, 1, true) > 0) {
        store_cookies(host, response_headers);
    }
    return result;
}

Text http_request_text(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                       Text& response_headers)
{
    return bytes_to_text(http_request(url, method, proxy, headers, body, response_headers));
}

}  // namespace kevra
