#pragma once
// What both original lyric sites share as sources: a lookup function of their own,
// asked with every space removed from the title and the singer (the form their pages
// match), and a lyric in the program's code page.

#include "lookup/lyric_source.h"
#include "lookup/site_request.h"

namespace kevra {

class SiteSource : public LyricSource {
public:
    using SiteLookup = Text (*)(const Text& title, const Text& singer, const Text& site, SiteRequests& requests);

    // The site at site ("host" or "host:port"), asked through lookup.
    SiteSource(Text site, SiteLookup lookup);

    // The site's host, without its port.
    Text name() const override;
    LyricAnswer find(const SongQuery& song) const override;

private:
    Text site_;
    SiteLookup lookup_;
};

}  // namespace kevra
