// Playing the MOD's music: its tracks, and the status event that repeats them.
#pragma once
#include <cstdint>
#include <string>

#include "core/state.h"

namespace zb {

struct Engine;

inline constexpr int32_t kMusicStatusMs = 100;

// A track named by music.txt, as a real path.
std::string MusicTrackPath(const Engine& e, const std::string& track);
// Records the kind and plays it if music is on; the status event runs only while a
// repeating track plays.
void PlayTrack(Engine& e, MusicKind kind);
// Stops playback and the repeat.
void StopMusic(Engine& e);
// The player's status event, every musicStatusInterval ms: a repeating track that has
// stopped plays again (the game tracks move on to the next one).
void MusicStatusEvent(Engine& e);

} // namespace zb
