#pragma once
// Where the download run gets each song's lyric from.

#include <functional>

#include "run/settings.h"
#include "run/song_lyric.h"
#include "lookup/lookup_lyric.h"

namespace kevra {

// The lyric for a song: its text and the service that gave it, or the empty text with
// whether a service failed to answer or knows the song as instrumental.
using LyricSource = std::function<LyricAnswer(const SongQuery& song)>;

// The services that settings name, asked for every song in the order of
// services_to_ask until one gives a lyric (or says the song is instrumental). The
// original sites are asked with every space removed from the title and the singer,
// the form they match; LRCLIB with both as written, and the song's length. The source
// may be called from several threads at once: each call in flight has an LRCLIB client
// of its own, and the clients (with their connections) are kept for every song of
// every run made with this source. When no service gives a lyric, the answer is a
// failure if any of them failed.
LyricSource lyric_source(const Settings& settings);

}  // namespace kevra
