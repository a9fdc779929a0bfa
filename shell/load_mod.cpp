#include "shell/load_mod.h"

#include "content/iface.h"
#include "platform/random.h"
#include "shell/engine.h"

namespace zb {

void LoadMod(Engine& e)
{
    e.sv.random.seedFromClock();
    ResetTables(e);
    ClearField(e);
    const ModEntry& mod = e.mods[e.currentMod];
    e.game.modPath = mod.folder + "\\";
    e.game.modName = mod.name;
    e.game.modIcon = mod.icon;
    ReadModFiles(e);
}

void ReadModFiles(Engine& e)
{
    ReadIFaceFile(e);
    e.spellsAvailable = 0;
}

} // namespace zb
