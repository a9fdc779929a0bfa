// What must hold after every frame, whatever the MOD and the player did: every table count
// within its capacity and every live object's type index a loaded row.
#pragma once
#include <string>

#include "core/engine.h"

namespace zb::quiet {

// The first broken rule, or an empty text when all hold. Before the first level spawns,
// the cleared enemy table holds one zeroed slot of no particular type: pass live = false.
inline std::string CheckTables(const Engine& e, bool live = true)
{
    auto within = [](int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; };
    if (!within(e.enemyTypeMax, -1, kTypeSlots - 1))
        return "enemyTypeMax " + std::to_string(e.enemyTypeMax);
    if (!within(e.enemyWeaponTypeCount, 0, kTypeSlots))
        return "enemyWeaponTypeCount " + std::to_string(e.enemyWeaponTypeCount);
    if (!within(e.spellTypeCount, 0, kTypeSlots))
        return "spellTypeCount " + std::to_string(e.spellTypeCount);
    if (!within(e.music.gameTrackCount, 0, kTypeSlots))
        return "gameTrackCount " + std::to_string(e.music.gameTrackCount);
    if (!within(e.enemyMax, -1, kEnemySlots - 1))
        return "enemyMax " + std::to_string(e.enemyMax);
    if (!within(e.enemyShots.count, 0, kEnemyShotSlots))
        return "enemyShotCount " + std::to_string(e.enemyShots.count);
    if (!within(e.spells.count, 0, kSpellShotSlots))
        return "spellShotCount " + std::to_string(e.spells.count);
    if (!within(e.coins.count, 0, kCoinSlots))
        return "coinCount " + std::to_string(e.coins.count);
    if (!within(e.modCount, 0, kModSlots))
        return "modCount " + std::to_string(e.modCount);
    if (!live)
        return {};
    for (int32_t i = 0; i <= e.enemyMax; ++i)
        if (!within(e.enemies[i].type, 0, e.enemyTypeMax))
            return "enemy " + std::to_string(i) + " of type " + std::to_string(e.enemies[i].type);
    for (int32_t i = 0; i < e.enemyShots.count; ++i)
        if (!within(e.enemyShots[i].weaponType, 0, e.enemyWeaponTypeCount - 1))
            return "enemy shot " + std::to_string(i) + " of weapon " +
                   std::to_string(e.enemyShots[i].weaponType);
    for (int32_t i = 0; i < e.spells.count; ++i)
        if (!within(e.spells[i].spellType, 0, e.spellTypeCount - 1))
            return "spell " + std::to_string(i) + " of type " +
                   std::to_string(e.spells[i].spellType);
    return {};
}

} // namespace zb::quiet
