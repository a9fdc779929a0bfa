// Weak stand-ins so the loading tests link before the game rules land; a real definition
// replaces each one. Remove as soon as all of them are on main.
#include "shell/engine.h"

namespace zb {

__attribute__((weak)) void HidePanels(Engine& e)
{
    e.play.startVisible = false;
    e.play.statsVisible = false;
}
__attribute__((weak)) void PauseToggle(Engine& e) { e.timPlay.enabled = !e.timPlay.enabled; }

} // namespace zb
