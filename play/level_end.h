// The end of a level or a game (next level, ranking, end panel), and the end and high-score
// panels' buttons.
#pragma once

namespace zb {

struct Engine;

// A level was cleared (won) or the game was lost or stopped: the next level or the end.
void EndLevel(Engine& e, bool won);

// A game left without a result (another MOD is loaded): the timer stops, nothing is ranked,
// and neither its buttons, its end panel nor its disabled menus stay behind.
void LeaveGame(Engine& e);

// Hides the end panel and its buttons.
void HideEndPanels(Engine& e);
// Hides picBack, picFore, picStart and picStats.
void HidePanels(Engine& e);

// cmdClearScores Click: empties the table after the player confirms.
void ClearScores(Engine& e);
// lstPlayers Click: the selected line's player, rank and points in a message.
void PlayerInfo(Engine& e);

// comNew Click ("Start New Game"): back to the start panel.
void StartNewGameClick(Engine& e);
// comView Click ("View High Scores" on the end panel).
void ViewScoresClick(Engine& e);
// cmdScoreOK Click: from the high-score panel back to the start panel.
void ScoreOkClick(Engine& e);
// mnuScores Click: the high-score panel.
void ScoresMenuClick(Engine& e);

} // namespace zb
