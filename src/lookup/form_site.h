#pragma once
// The form site: a posted search, the first result's song page, a posted download.

#include "core/text.h"
#include "lookup/site_request.h"

namespace kevra {

// The lyric for title and singer from the form site at site ("host" or "host:port"),
// or the empty text. Its requests go through requests, which tells afterwards whether
// one of them failed.
Text form_site_lookup(const Text& title, const Text& singer, const Text& site, SiteRequests& requests);

}  // namespace kevra
