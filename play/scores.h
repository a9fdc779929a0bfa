// The high-score table in the settings store, and the replay each row may link.
#pragma once
#include <string>

namespace zb {

struct Engine;
struct ScoreEntry;

// Rows 0 to 9 of the MOD's table from the settings store; refills lstPlayers. A row's replay
// is the optional key "Replay": a file name the program gave, anything else links nothing.
void LoadScores(Engine& e);
// Rows 0 to 9 into the settings store; a row writes "Replay" only to set or clear a link.
void SaveScores(Engine& e);

// The store's section of row i: modName + "-Score" + i.
std::string ScoreSection(const Engine& e, int row);

// The replay of row i of the table: its path in ReplayFolder, or empty when it has none.
std::string ScoreReplayPath(const Engine& e, int row);
// A name for the replay of the game just ranked, free in ReplayFolder and in the table; empty
// when there is no folder to keep it in.
std::string NewScoreReplayName(const Engine& e);
// The row no longer links its replay, and the file goes unless another row links it too.
void DropScoreReplay(Engine& e, ScoreEntry& row);

} // namespace zb
