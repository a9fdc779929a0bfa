// Weak test-only stand-in until the level end lands (a real definition replaces it): ends
// the game, nothing more. Remove once EndLevel is on main.
#include "control/level_end.h"
#include "shell/engine.h"

namespace zb {

__attribute__((weak)) void EndLevel(Engine& e, bool)
{
    e.timPlay.enabled = false;
    e.game.running = false;
}

} // namespace zb
