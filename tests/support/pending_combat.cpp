// Test-only stand-in until the level end lands: ends the game, nothing more.
#include "control/level_end.h"
#include "shell/engine.h"

namespace zb {

void EndLevel(Engine& e, bool)
{
    e.timPlay.enabled = false;
    e.game.running = false;
}

} // namespace zb
