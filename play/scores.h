#pragma once
#include <string>

namespace zb {

struct Engine;

// Rows 0 to 9 of the MOD's table from the settings store; refills lstPlayers.
void LoadScores(Engine& e);
// Rows 0 to 9 into the settings store.
void SaveScores(Engine& e);

// The store's section of row i: modName + "-Score" + i.
std::string ScoreSection(const Engine& e, int row);

} // namespace zb
