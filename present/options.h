#pragma once
#include <cstdint>
#include <string>

namespace zb {

struct Engine;

// Per-MOD options in the settings store, section modName + "-Options".
// Reads the thirteen keys (defaults where absent or unreadable) into the game state, the
// frame timer, picBack and the active key bindings.
void LoadOptions(Engine& e);
// Writes the thirteen keys from the current state.
void SaveOptions(Engine& e);
// Loads a picture file as picBack's background; one that cannot be loaded leaves none.
void SetBackgroundPicture(Engine& e, const std::string& path);

} // namespace zb
