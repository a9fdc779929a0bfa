// The per-MOD options in the settings store and the sound options handed to the player.
#pragma once
#include <cstdint>
#include <string>

namespace zb {

struct Engine;

// Per-MOD options in the settings store, section modName + "-Options".
// Reads the thirteen keys (defaults where absent or unreadable) into the game state, the
// frame timer, picBack and the active key bindings, and the window's zoom (100 % when absent).
void LoadOptions(Engine& e);
// Writes the thirteen keys, the sound keys and the zoom from the current state.
void SaveOptions(Engine& e);
// The sound options' volumes to the player. LoadOptions also reads the three optional sound
// keys (effects on, music and effect volumes in percent) and calls this.
void UseSoundOptions(Engine& e);
// Loads a picture file as picBack's background; one that cannot be loaded leaves none.
void SetBackgroundPicture(Engine& e, const std::string& path);

} // namespace zb
