// The game loop and what drives it: starting a game and setting up each level, the frame
// tick, pausing and stopping.
#pragma once

// The game loop. One timer event runs one FrameTick: clear the field, the enemy pass, the
// spell pass (hits, deaths and their effects), the wizard pass, the enemy-shot pass, the coin
// pass, present, score decay and labels, the automatic extra enemy, the meters.
//
// Frames nest, and the nesting is observable, so it is kept exactly:
// - A pass may end the level from inside itself: the enemy pass on an empty field
//   (EndLevel(won)), any HealthMeter call that takes health to 0 (EndLevel(lost)): a strike of
//   an enemy shot or a storm on the wizard, a health reward of a coin below 0.
// - EndLevel either advances: StartGame runs inside the caller (a new field and level), wrapped
//   in a save and restore of the wizard, the game state, the shots, the coins and the spells
//   available; or it ends the game: the timer stops and one more FrameTick runs inside the
//   caller with finalFrame set, so that the end checks stay quiet in it.
// - So after any call that may end the level, the caller looks at `running` before going on,
//   and a pass that is sweeping a table puts the table in its exact shifted state first
//   (RunNestedInSweep in play/passes.h; HitMayEndGame says when that is needed).

#include <cstdint>
#include <vector>

namespace zb {

struct Engine;

// Empties the live-object tables and clears both field surfaces.
void ClearField(Engine& e);

// cmdStart Click, and every further level from EndLevel: prepares and starts play.
void StartGame(Engine& e);
// At the MOD's load: the start panel's maxima into both meters, then wizard.txt and the plain
// armour (1), kept for every level start. The meter texts are built before the read, from the
// armour and regeneration held then.
void LoadWizard(Engine& e);
// The wizard at the bottom centre of the field, as a level starts.
void PlaceWizard(Engine& e);
// At the MOD's load: wizweapon.txt, kept for every level start, then the spell list filled
// again with its first spell selected.
void LoadSpells(Engine& e);
// Sets the wizard and the spells again as the MOD's load read them (the files are not read
// again: a save during a game waits for its end) and spawns the level's enemies.
void SetUpLevel(Engine& e);
// One frame: timPlay's event, and once more from EndLevel at the end of a game.
void FrameTick(Engine& e);
// cmdPause Click (also the Pause key and the options dialog): stops or restarts the timer.
void PauseToggle(Engine& e);
// cmdStart Click: the set-up is kept for the next run of the MOD, then the game starts. No
// game starts while the options dialog is open.
void CmdStartClick(Engine& e);
// The pause button, pressed for the player when a game runs and is not paused.
void PauseRunningGame(Engine& e);
// The window lost the keys (another window took them, or it was minimised) during a game: the
// keys and mouse buttons held in it and what the controller holds are let go, as inputs of the
// game, and the game pauses if the options say so.
void FocusLost(Engine& e, const std::vector<int16_t>& heldKeys,
               const std::vector<int>& heldButtons);
// The start panel as it stands is kept for the next run of the MOD (after each change the
// player makes, and at a game's start).
void RememberSetup(Engine& e);
// A game is on but its frames wait for the pause button.
bool Paused(const Engine& e);
// cmdStop Click: the game ends as a loss.
void StopGame(Engine& e);

} // namespace zb
