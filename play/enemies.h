// The enemies: spawning a level's, adding one, the enemy pass and enemy fire.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;
struct Enemy;
struct EnemyType;

// The level's enemies: updWumkinLevels of the checked types, health scaled by difficulty.
void SpawnEnemies(Engine& e);
// Appends a live enemy; refused (false) when the table is full.
bool AppendEnemy(Engine& e, const Enemy& enemy);
// One more enemy (auto-regen, the creatable cheat key); nothing when the table is full.
void AddEnemy(Engine& e);
// The enemy pass: turn, edge rules, move, fire roll, draw; an empty field wins the level.
void MoveEnemies(Engine& e);
// Enemy i fires its type's weapon: a new shot centred on it.
void EnemyFire(Engine& e, int32_t i);

// A random checked enemy type; -1 when no loaded type is checked (the draw would never end).
int32_t PickEnemyType(Engine& e);

// The type row of an enemy; a type beyond the loaded rows is reported as a MOD error.
const EnemyType& EnemyTypeRow(const Engine& e, int32_t type);

} // namespace zb
