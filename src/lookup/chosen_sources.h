#pragma once
// The sources that the settings choose, asked for each song in the order of
// sources_to_ask.

#include "lookup/lyric_source.h"
#include "lookup/source_choice.h"
#include "lookup/source_settings.h"
#include "lookup/source_table.h"

namespace kevra {

class ChosenSources : public LyricSource {
public:
    // The sources by their names in the source table (table_sources(settings) in the
    // program), chosen by settings; probe sends the echoes of the choice between the
    // two sites.
    ChosenSources(SourceSettings settings, HostProbe probe, SourcesByName sources);

    // The choice, as the settings name it.
    Text name() const override;
    // The first answer, in the order of sources_to_ask, that holds a lyric or says the
    // song is instrumental; when none does, no lyric, failed if any source failed.
    LyricAnswer find(const SongQuery& song) const override;

private:
    SourceSettings settings_;
    HostProbe probe_;
    SourcesByName sources_;
};

}  // namespace kevra
