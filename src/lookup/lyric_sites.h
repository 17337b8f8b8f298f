#pragma once
// Where the two lyric sites are.

#include "core/text.h"

namespace kevra {

// Each site as "host" or "host:port": its addresses are "http://" + this + path, and
// its probe goes to the host alone. The shipped programs use built_in_lyric_sites();
// tests point both at servers of their own.
struct LyricSites {
    Text keyword_site;
    Text form_site;
};

// The host names this build was made with.
const LyricSites& built_in_lyric_sites();

// "http://" + site, the base of every address of that site.
Text site_base(const Text& site);
// The site's host without its port, as the probe needs it.
Text site_probe_host(const Text& site);
// True when the site's host is a name of its own, not one under the reserved top-level
// domain ".invalid" (RFC 6761) that a build gets when it names no site.
bool site_is_named(const Text& site);

}  // namespace kevra
