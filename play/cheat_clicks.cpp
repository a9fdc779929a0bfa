// Clicks on enemies with the cheats on: morphing with the right button, poking with the left.
#include "play/cheat_clicks.h"

#include "core/engine.h"
#include "play/enemy_death.h"
#include "play/passes.h"
#include "play/wizard.h"

namespace zb {

namespace {

bool underPointer(const Engine& e, int32_t j, double x, double y)
{
    const Enemy& en = e.enemies[static_cast<size_t>(j)];
    const Surface& pic = ImageEntry(e.sprites.imlWumkin, en.type);
    return en.x <= x && x <= double(en.x) + pic.width && en.y <= y &&
           y <= double(en.y) + pic.height;
}

// Visits the enemies under the pointer in ascending slots, from 0 to the last live slot of
// the moment of the click, ending once the scan passes the current last slot.
template <typename Act>
void forEachUnderPointer(Engine& e, double x, double y, Act act)
{
    const int32_t last = e.enemyMax;
    for (int32_t j = 0; j <= last && j <= e.enemyMax; ++j)
        if (TypeOfEnemy(e, j) && underPointer(e, j, x, y))
            act(j);
}

} // namespace

void MorphEnemies(Engine& e, int button, double x, double y)
{
    if (!e.cheats.morphable || button != kButtonRight)
        return;
    forEachUnderPointer(e, x, y, [&](int32_t j) { MorphOnce(e, j); });
}

void PokeEnemies(Engine& e, int button, double x, double y)
{
    if (!e.cheats.pokable || button != kButtonLeft)
        return;
    // After a removal the scan goes on with the next slot: the enemy shifted into this one is
    // not tested by this click.
    forEachUnderPointer(e, x, y, [&](int32_t j) { RemoveEnemy(e, j); });
}

} // namespace zb
