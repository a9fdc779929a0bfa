#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/engine.h"

namespace zb {

// Takes slot i out of a live table of count entries: every later entry moves down one slot,
// in order. Returns the new count.
template <typename T, size_t N>
int32_t RemoveSlot(std::array<T, N>& table, int32_t count, int32_t i)
{
    std::move(table.begin() + i + 1, table.begin() + count, table.begin() + i);
    return count - 1;
}

// Appends a live enemy; refused (false) when the table is full.
inline bool AppendEnemy(Engine& e, const Enemy& enemy)
{
    if (e.enemyMax >= kEnemySlots - 1)
        return false;
    e.enemies[++e.enemyMax] = enemy;
    return true;
}

} // namespace zb
