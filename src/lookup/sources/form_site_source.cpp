/*
 * Builds the form site's source from the host in the settings, looked up through form_site_lookup.
 */
#include "lookup/form_site.h"
#include "lookup/sources/site_source.h"
#include "lookup/sources/sources.h"

namespace kevra {

std::unique_ptr<LyricSource> make_form_site_source(const SourceSettings& settings)
{
    return std::make_unique<SiteSource>(settings.sites.form_site, &form_site_lookup);
}

}  // namespace kevra
