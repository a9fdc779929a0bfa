// The spell shots: the spell pass, hits on enemies with the morph, and removal.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// The spell pass: every shot moves, is drawn, hits enemies, and storm shots strike the wizard.
void MoveSpells(Engine& e);

// Tests shot i against the enemies, applies the hits and the morph; true if it touched one.
bool HitEnemies(Engine& e, int32_t i);

// Takes shot i out; the later shots move down one slot.
void RemoveSpell(Engine& e, int32_t i);

} // namespace zb
