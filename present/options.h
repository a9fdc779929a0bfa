// The per-MOD options in the settings store, the sound options handed to the player, and
// saving settings as one batch.
#pragma once
#include <cstdint>
#include <functional>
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
// Runs writes to the settings store as one batch, so a table reaches the file whole or not at
// all. When the file cannot be written the player is told once per run, with the file and
// the reason; play goes on and the file stays as it was.
void SaveSettings(Engine& e, const std::function<void()>& writes);
// Loads a picture file as picBack's background; one that cannot be loaded leaves none.
void SetBackgroundPicture(Engine& e, const std::string& path);

} // namespace zb
