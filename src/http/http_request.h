#pragma once
// One complete HTTP exchange: a new root handle, connection and request for one
// address; the header text completed with the default lines; the whole body read
// while the window keeps handling its events; the raw response header block; every
// cookie the response sets handed to the platform's cookie store for the host. No
// connection is reused and nothing is retried; the status code is looked at only to
// follow redirects.
//
// Redirects (301, 302, 303, 307, 308 with a Location line) are followed to "http://"
// targets, at most 10 of them, each hop on new handles that send and store the
// cookies of its own host. 301, 302 and 303 turn a POST into a GET without the body
// and without the Content-Type and Content-Length lines; 307 and 308 keep the method
// and the body. A limit of time_limits.h that passes, an 11th redirect, and a target
// that names another scheme or holds a blank or a control byte all end the exchange as
// a failure that sent a request: an empty body and a response_headers of 1024 spaces.
// That holds for "https://" targets too, although both transports speak HTTPS: this
// exchange serves the two original sites, which are plain http, and its cookie pass
// and the cookie stores keep cookies for "http://" + host alone, so a hop to https
// would either send them in a new place or lose them. The lyric service's requests,
// which are https, go through a Client (client.h).
//
// Any thread may make exchanges, several at once. Each hop holds one of its host's
// slots (host_slots.h) from before it opens until its handles are closed, so that no
// more than four exchanges with one host are in flight in the whole process; a hop
// waits for a free slot. Every wait, for a slot or for the network, ends within a
// short slice once the calling thread's waits are abandoned (core/abandon.h); the
// exchange then ends like one whose time limit passed: an empty body and 1024 spaces.
// Only the window's thread handles the window's events while it waits (core/events.h).
//
// The cookies a response sets go to the one store of the process, per host (on
// Windows WinINet's, elsewhere cookie_jar.h), and every later request to that host
// sends them, whichever thread makes it: exchanges that run at the same time, for
// different songs, share their host's cookies just as exchanges one after another
// always did. The store is safe to use from many threads at once.

#include "core/bytes.h"
#include "core/text.h"
#include "http/response.h"

namespace kevra {

// url: "http://" + host [+ ":" + port] + path, also sent as the Referer.
// method: empty or "GET" in any letter case for GET, "POST" in any letter case for
// POST; anything else sends nothing.
// proxy: empty or only spaces for a direct connection, otherwise an HTTP proxy as
// host:port.
// headers: extra request header lines, each ending in "\r\n"; the default lines it
// lacks are appended to it, so it holds the text that was sent afterwards.
// body: the form body of a POST; never sent with GET.
// response_headers: receives the raw header block of the last hop, or 1024 spaces
// when there is none or it does not fit in 1024 bytes with a terminating zero.
//
// Returns the body of the last hop as delivered (empty when none came or a failure
// above ended the exchange, the bytes so far when a read failed without a time limit
// passing), or 255 zero bytes when nothing was sent: the platform could not open the
// exchange, the method is unsupported, or the address is not safe to send (a host
// other than letters, digits, "-" and ".", a path with a space, a control byte
// anywhere, a port outside 0 to 65535).
ByteSet http_request(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                     Text& response_headers);

// http_request's result made from the response of its exchange (plain_exchange.h),
// the one place where the special values are made: 255 zero bytes for NotSent, an
// empty body and 1024 spaces for NoAnswer, otherwise the body and the header block
// (1024 spaces when it does not fit with its terminating zero).
ByteSet http_request_result(http::Response response, Text& response_headers);

// The same exchange, the body up to its first zero byte as a Text.
Text http_request_text(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                       Text& response_headers);

}  // namespace kevra
