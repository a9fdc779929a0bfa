#pragma once

namespace zb {

struct Engine;

// Empties the live-object tables and clears both field surfaces.
void ClearField(Engine& e);

// cmdStart Click, and every further level from EndLevel: prepares and starts play.
void StartGame(Engine& e);
// The start panel's maxima into both meters, then wizard.txt. The meter texts are built before
// the read, from the armour and regeneration held then.
void LoadWizard(Engine& e);
// wizweapon.txt, then the spell list filled again with its first spell selected.
void LoadSpells(Engine& e);
// Reads wizard.txt and wizweapon.txt again and spawns the level's enemies.
void SetUpLevel(Engine& e);
// One frame: timPlay's event, and once more from EndLevel at the end of a game.
void FrameTick(Engine& e);
// cmdPause Click (also the Pause key and the options dialog): stops or restarts the timer.
void PauseToggle(Engine& e);
// cmdStop Click: the game ends as a loss.
void StopGame(Engine& e);

} // namespace zb
