// The MOD's sound effects handed to the player, and the recorded sound events played.
#pragma once

namespace zb {

struct Engine;

// Hands every sound of the MOD's sound set to the player (after sounds.txt is read); the ones
// loaded before are freed. Without a sound device none loads and the game stays silent.
void LoadSoundEffects(Engine& e);
// The recorded sound events to the player, in order, then an empty queue. With sound effects
// switched off they are dropped.
void PlaySoundEvents(Engine& e);

} // namespace zb
