// Whether a row index names a row the data files loaded: a file, a replay or a pass may hold
// any number, and only these say which it may use.
#pragma once
#include <cstdint>

#include "core/engine.h"
#include "core/limits.h"

namespace zb {

inline bool EnemyTypeLoaded(const Engine& e, int32_t t)
{
    return t >= 0 && t <= e.enemyTypeMax && t < kTypeSlots;
}
inline bool EnemyWeaponLoaded(const Engine& e, int32_t w)
{
    return w >= 0 && w < e.enemyWeaponTypeCount && w < kTypeSlots;
}
inline bool SpellTypeLoaded(const Engine& e, int32_t s)
{
    return s >= 0 && s < e.spellTypeCount && s < kTypeSlots;
}

} // namespace zb
