/*
 * Resets the cheat state by overwriting the whole record, so a flag added later is covered too.
 */
#include "control/cheats.h"

#include "shell/engine.h"

namespace zb {

void ClearCheats(Engine& e)
{
    e.cheats = CheatFlags{};
}

} // namespace zb
