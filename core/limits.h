#pragma once
#include <cstdint>

namespace zb {

// Fixed capacities of the tables.
inline constexpr int kModSlots = 1001;
inline constexpr int kHighScoreSlots = 11;     // 0-9 stored, 10 the result being ranked
inline constexpr int kStoredScores = 10;
inline constexpr int kTypeSlots = 100;         // enemy types, enemy weapons, spells, game tracks
inline constexpr int kEnemySlots = 100;
inline constexpr int kEnemyShotSlots = 10000;
inline constexpr int kSpellShotSlots = 10000;
inline constexpr int kCoinSlots = 501;
inline constexpr int kPickupIcons = 5;

// Design size of the play field in pixels.
inline constexpr int32_t kFieldWidth = 697;
inline constexpr int32_t kFieldHeight = 393;

inline constexpr const char* kProgramTitle = "Zimbrool";
inline constexpr const char* kProgramVersion = "1.0";

} // namespace zb
