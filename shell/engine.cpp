/*
 * Builds the engine around the services handed to it and puts its shared state back to default
 * values. ResetTables covers the type tables, their counts, the configuration and the game state;
 * ClearField empties the live objects and the field's surfaces. Neither calls the other, so a
 * complete reset needs both.
 */
#include "shell/engine.h"

#include "control/cheats.h"
#include "present/draw.h"
#include "present/layout.h"

namespace zb {

Engine::Engine(Services services) : sv(std::move(services))
{
    play.layout = DesignLayout();
}

std::unique_ptr<Engine> makeEngine(Services services)
{
    return std::make_unique<Engine>(std::move(services));
}

void ResetTables(Engine& e)
{
    e.spellTypes.fill(SpellType{});
    e.spellTypeCount = 0;
    e.money = MoneyConfig{};
    e.enemyWeaponTypes.fill(EnemyWeaponType{});
    e.enemyWeaponTypeCount = 0;
    e.wizard = WizardStats{};
    e.enemyTypes.fill(EnemyType{});
    e.enemyTypeMax = 0;
    e.game = GameState{};
    e.cheats = CheatFlags{};
    ClearCheats(e);
    e.music = MusicConfig{};
    e.iface = IFaceConfig{};
}

void ClearField(Engine& e)
{
    e.spells.fill(SpellShot{});
    e.spellShotCount = 0;
    e.coins.fill(MoneyDrop{});
    e.coinCount = 0;
    e.enemyShots.fill(EnemyShot{});
    e.enemyShotCount = 0;
    e.enemies.fill(Enemy{});
    e.enemyMax = 0; // one zeroed slot counts as live until the level spawn
    ClearSurfaces(e.field);
}

} // namespace zb
