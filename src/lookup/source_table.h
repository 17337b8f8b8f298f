#pragma once
// Every lyric source the program knows, one row each: a source is one file in
// lookup/sources/ and one row here.

#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "lookup/lyric_source.h"
#include "lookup/source_settings.h"

namespace kevra {

struct SourceKind {
    // As the settings file and --source name it.
    std::string_view name;
    std::unique_ptr<LyricSource> (*make)(const SourceSettings& settings);
};

std::span<const SourceKind> source_kinds();

// The row called name, or nullptr.
const SourceKind* source_kind(std::string_view name);

using SourcesByName = std::map<std::string_view, std::unique_ptr<LyricSource>>;

// Every source of the table, made from settings.
SourcesByName table_sources(const SourceSettings& settings);

}  // namespace kevra
