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

// The per-frame hit limit as the 16 bits that hold it: the low 16 bits, as a signed value
// (65537 gives 1, 32768 gives -32768).
inline int16_t HitLimit(int32_t hitsPerFrame)
{
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<uint32_t>(hitsPerFrame) & 0xFFFFu));
}

} // namespace zb
