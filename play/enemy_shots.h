// The enemy shots: adding one, the enemy-shot pass with its strikes on the wizard, removal.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// Appends an enemy shot. Refused (false, nothing written) when the table of 10000 shots is
// full or the weapon is beyond the loaded weapon rows.
bool AddEnemyShot(Engine& e, int32_t weaponType, int32_t x, int32_t y);

// The enemy-shot pass: every shot falls, is drawn and may strike the wizard.
void MoveEnemyShots(Engine& e);

// Takes shot s out; the later shots move down one slot.
void RemoveEnemyShot(Engine& e, int32_t s);

} // namespace zb
