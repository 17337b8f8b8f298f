#include "lookup/lyric_sites.h"

#include "http/url.h"
#include "lookup/built_in_sites.h"

namespace kevra {

const LyricSites& built_in_lyric_sites()
{
    static const LyricSites sites{kBuiltInKeywordSiteHost, kBuiltInFormSiteHost};
    return sites;
}

Text site_base(const Text& site)
{
    return concat_text("http://", site);
}

Text site_probe_host(const Text& site)
{
    return url_host(site_base(site));
}

}  // namespace kevra
