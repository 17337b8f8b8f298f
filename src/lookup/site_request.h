#pragma once
// The requests both lyric sites are asked with: a direct connection, the default
// header lines, the response headers unused.

#include "core/text.h"

namespace kevra {

// The body of a GET of url, up to its first zero byte; empty after any failure, also
// when the site answered with an error status or the body stopped short of the length
// the site announced.
Text site_get(const Text& url);
// The same for a form POST of body to url.
Text site_post(const Text& url, const Text& body);

// True for a path that a page may hand the lookup to follow on the same site: one
// "/" at its start (so no "//" that names another host), no control byte and no space.
bool is_site_path(const Text& path);

}  // namespace kevra
