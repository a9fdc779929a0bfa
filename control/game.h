#pragma once

namespace zb {

struct Engine;

// cmdStart Click, and every further level from EndLevel: prepares and starts play.
void StartGame(Engine& e);
// Reads wizard.txt and wizweapon.txt again and spawns the level's enemies.
void SetUpLevel(Engine& e);
// One frame: timPlay's event, and once more from EndLevel at the end of a game.
void FrameTick(Engine& e);
// cmdPause Click (also the Pause key and the options dialog): stops or restarts the timer.
void PauseToggle(Engine& e);
// cmdStop Click: the game ends as a loss.
void StopGame(Engine& e);

} // namespace zb
