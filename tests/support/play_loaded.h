// Plays a loaded MOD for a few frames as a busy player would, so the values its rows let
// through are used: every enemy type on, fire held, the shield raised now and then, mouse
// steering. Shared by the readers fuzz target and the edge-value tests.
#pragma once
#include <algorithm>
#include <string>

#include "core/engine.h"
#include "play/game.h"
#include "play/wizard.h"
#include "table_checks.h"

namespace zb::quiet {

// The first broken table rule after a frame, or "" when every frame kept them. A live enemy
// of a type beyond the loaded rows ends it with the enemy.txt ReadError, as in the game.
inline std::string PlayLoadedMod(Engine& e, int frames)
{
    e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
    e.setup.wumkinLevels.value = 6;
    e.setup.diff.value = 3;
    e.setup.health.value = e.setup.magic.value = 5;
    e.keys = KeyBindings::defaults();
    e.game.controlMode = 1;
    StartGame(e);
    KeyDown(e, e.keys.keyFire);
    std::string broken;
    for (int frame = 0; frame < frames && e.game.running && broken.empty(); ++frame) {
        TrackMouse(e, (frame * 37) % std::max(e.fieldWidth(), 1));
        if (frame % 10 == 5)
            KeyDown(e, e.keys.keyShield);
        if (frame % 10 == 8)
            KeyUp(e, e.keys.keyShield);
        FrameTick(e);
        broken = CheckTables(e);
    }
    e.game.running = false;
    return broken;
}

} // namespace zb::quiet
