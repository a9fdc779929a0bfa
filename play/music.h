#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// Music kinds.
inline constexpr int16_t kMenuMusic = 0;   // loops
inline constexpr int16_t kWinMusic = 1;    // once
inline constexpr int16_t kLoseMusic = 2;   // once
inline constexpr int16_t kGameMusic = 3;   // the game tracks in turn
inline constexpr int32_t kMusicStatusMs = 100;

// Records the kind (0 menu, 1 victory, 2 defeat, 3 game tracks) and plays it if music is on.
void PlayTrack(Engine& e, int16_t kind);
// Stops playback and the repeat.
void StopMusic(Engine& e);
// The player's status event, every musicStatusInterval ms: a repeating track that has
// stopped plays again (the game tracks move on to the next one).
void MusicStatusEvent(Engine& e);

} // namespace zb
