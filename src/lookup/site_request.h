#pragma once
// The requests both lyric sites are asked with.

#include "core/text.h"

namespace kevra {

// The requests of one lookup, each an exchange of http/plain_exchange.h with a
// direct connection and the default header lines. It remembers whether any of them failed, so that a
// lookup that ends empty can tell a site that did not answer properly from one that
// has no lyric for the song.
class SiteRequests {
public:
    // The body of a GET of url, up to its first zero byte; empty after any failure, also
    // when the site answered with an error status or the body stopped before its end.
    Text get(const Text& url);
    // The same for a form POST of body to url.
    Text post(const Text& url, const Text& body);
    // True once a request has failed: no answer, an error status or a body cut short.
    bool any_failed() const { return any_failed_; }

private:
    Text request(const Text& url, const Text& method, const Text& body);

    bool any_failed_ = false;
};

// True for a path that a page may hand the lookup to follow on the same site: one
// "/" at its start (so no "//" that names another host), no control byte and no space.
bool is_site_path(const Text& path);

}  // namespace kevra
