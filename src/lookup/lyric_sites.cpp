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

bool site_is_named(const Text& site)
{
    // A name may end with the root's dot, and its letter case does not count.
    Text host = to_lower(site_probe_host(site));
    if (host.view().ends_with('.')) {
        host = Text(host.view().substr(0, host.view().size() - 1));
    }
    return !host.empty() && host.view() != "invalid" && !host.view().ends_with(".invalid");
}

}  // namespace kevra
