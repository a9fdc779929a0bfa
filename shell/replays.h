// The replays the player keeps: the last game's, each high-score row's, and "Save replay..."
// of either to a file of the player's choice.
#pragma once
#include <string>

namespace zb {

struct Engine;

// Where the last game is kept: "last.zrp" in ReplayFolder; empty if none.
std::string LastReplayPath(const Engine& e);
// A game that just ended goes to LastReplayPath, replacing the one before, and to the file
// of its high-score row when it ranked.
void KeepFinishedReplay(Engine& e);
// "Save replay...": the game last played, to a file the player names.
void SaveReplayAs(Engine& e);
// "Save replay..." of the high-score table: the replay of row i, to a file the player names;
// with no row picked (row < 0), the game last played, as from the end panel.
void SaveScoreReplay(Engine& e, int row);
// Whether that button has a replay to save.
bool ScoreReplayToSave(const Engine& e, int row);
inline constexpr const char* kReplayFilter = "Zimbrool replay|*.zrp";

} // namespace zb
