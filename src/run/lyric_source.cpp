/*
 * Packs the source choice, LRCLIB address and sites into SourceSettings, builds their table from
 * them before the move, and hands both to ChosenSources with probe_hosts.
 */
#include "run/lyric_source.h"

#include <utility>

#include "lookup/chosen_sources.h"
#include "lookup/probe.h"

namespace kevra {

std::unique_ptr<LyricSource> lyric_source(const Settings& settings)
{
    SourceSettings sources{settings.source, settings.lrclib_url, settings.sites};
    SourcesByName table = table_sources(sources);
    return std::make_unique<ChosenSources>(std::move(sources), probe_hosts, std::move(table));
}

}  // namespace kevra
