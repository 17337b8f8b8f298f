#pragma once
// The lyric sources of the source table, each made from the settings.

#include <memory>

#include "lookup/lyric_source.h"
#include "lookup/source_settings.h"

namespace kevra {

// The lyric the song carries in its tags; it makes no request.
std::unique_ptr<LyricSource> make_embedded_source(const SourceSettings& settings);
// The keyword site and the form site at their hosts of settings.sites.
std::unique_ptr<LyricSource> make_keyword_site_source(const SourceSettings& settings);
std::unique_ptr<LyricSource> make_form_site_source(const SourceSettings& settings);
// The LRCLIB service at settings.lrclib_url.
std::unique_ptr<LyricSource> make_lrclib_source(const SourceSettings& settings);

}  // namespace kevra
