#pragma once
// The keyword site: a search by keyword with shorter fallbacks, a result chosen by its
// singer and song, and that result's lyric file.

#include "core/text.h"
#include "lookup/site_request.h"

namespace kevra {

// The lyric for title and singer from the keyword site at site ("host" or
// "host:port"), or the empty text. Its requests go through requests, which tells
// afterwards whether one of them failed.
Text keyword_site_lookup(const Text& title, const Text& singer, const Text& site, SiteRequests& requests);

}  // namespace kevra
