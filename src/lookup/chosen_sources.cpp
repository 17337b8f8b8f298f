/*
 * Asks the chosen sources for a song in turn and stops at the first that has an answer.
 */
#include "lookup/chosen_sources.h"

#include <utility>

namespace kevra {

ChosenSources::ChosenSources(SourceSettings settings, HostProbe probe, SourcesByName sources)
    : settings_(std::move(settings)), probe_(std::move(probe)), sources_(std::move(sources))
{
}

Text ChosenSources::name() const
{
    return Text(settings_.choice);
}

LyricAnswer ChosenSources::find(const SongQuery& song) const
{
    bool any_failed = false;
    for (const std::string_view name : sources_to_ask(settings_.choice, settings_.sites, probe_)) {
        const auto source = sources_.find(name);
        // Names the table lacks are skipped and count as no failure.
        if (source == sources_.end()) {
            continue;
        }
        LyricAnswer answer = source->second->find(song);
        // An empty lyric that is not instrumental falls through to the next source.
        if (!answer.lyric.empty() || answer.instrumental) {
            return answer;
        }
        any_failed = any_failed || answer.site_failed;
    }
    return {.site_failed = any_failed};
}

}  // namespace kevra
