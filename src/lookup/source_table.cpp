/*
 * Maps each source name to the function that builds that source from the settings, and builds or
 * finds sources by that name.
 */
#include "lookup/source_table.h"

#include <algorithm>

#include "lookup/sources/sources.h"

namespace kevra {

namespace {

constexpr SourceKind kSourceKinds[] = {
    {"embedded", &make_embedded_source},
    {"keyword", &make_keyword_site_source},
    {"form", &make_form_site_source},
    {"lrclib", &make_lrclib_source},
};

}  // namespace

std::span<const SourceKind> source_kinds() { return kSourceKinds; }

SourcesByName table_sources(const SourceSettings& settings)
{
    SourcesByName sources;
    for (const SourceKind& kind : kSourceKinds) {
        // The map is keyed by name, so it iterates in name order rather than table order.
        sources.emplace(kind.name, kind.make(settings));
    }
    return sources;
}

const SourceKind* source_kind(std::string_view name)
{
    // Only an exact match on the name counts.
    const auto found = std::ranges::find(kSourceKinds, name, &SourceKind::name);
    return found == std::end(kSourceKinds) ? nullptr : found;
}

}  // namespace kevra
