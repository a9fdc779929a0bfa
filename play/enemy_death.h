// An enemy hit by a spell: damage, death and what it leaves, removal, and the morph step.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;
struct EnemyType;
struct SpellType;

// The type of enemy j, or nullptr when its type is beyond the loaded rows (such an enemy
// is never hit, morphed or poked).
const EnemyType* TypeOfEnemy(const Engine& e, int32_t j);

// Whether an enemy of that type takes half of the spell's damage: both name an element and
// the elements differ.
bool Resists(const EnemyType& enemy, const SpellType& spell);

// One hit of spell shot i on enemy j: resistance, damage, score, explosions and, when the
// health is gone, the death special, the death explosion, the kill score and the removal.
// True when enemy j was removed (the enemies behind it moved down one slot).
bool DamageEnemy(Engine& e, int32_t j, int32_t i);

// Takes enemy j out: the coin roll of its type, then the shift-down.
void RemoveEnemy(Engine& e, int32_t j);

// One morph step of enemy j: the next enemy type, wrapping to type 0, with that type's
// health scaled by the difficulty.
void MorphOnce(Engine& e, int32_t j);

} // namespace zb
