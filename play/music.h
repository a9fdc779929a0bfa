#pragma once
#include <cstdint>

#include "core/state.h"

namespace zb {

struct Engine;

inline constexpr int32_t kMusicStatusMs = 100;

// Records the kind and plays it if music is on.
void PlayTrack(Engine& e, MusicKind kind);
// Stops playback and the repeat.
void StopMusic(Engine& e);
// The player's status event, every musicStatusInterval ms: a repeating track that has
// stopped plays again (the game tracks move on to the next one).
void MusicStatusEvent(Engine& e);

} // namespace zb
