// Making an engine, and emptying its content tables before a MOD is read.
#include "core/engine.h"

#include "core/design_layout.h"

namespace zb {

Engine::Engine(Services services) : sv(std::move(services))
{
    // A default PlayWindow has no controls in its layout, so the design places are filled in
    // before anyone can use the engine.
    play.layout = DesignLayout();
}

std::unique_ptr<Engine> makeEngine(Services services)
{
    return std::make_unique<Engine>(std::move(services));
}

void ResetTables(Engine& e)
{
    // Every slot is reset, not just the count, so no entry of the previous MOD survives behind a
    // shorter table.
    e.spellTypes.fill(SpellType{});
    e.spellTypeCount = 0;
    e.money = MoneyConfig{};
    e.enemyWeaponTypes.fill(EnemyWeaponType{});
    e.enemyWeaponTypeCount = 0;
    // Both the working record and the as-read copy return to defaults together.
    e.wizard = e.wizardAsRead = WizardStats{};
    e.spellsAvailableAsRead = 0;
    e.enemyTypes.fill(EnemyType{});
    e.enemyTypeMax = 0;
    e.game = GameState{};
    e.cheats = CheatFlags{};
    e.music = MusicConfig{};
    e.soundSet = SoundSet{};
    e.sounds.clear();
    e.iface = IFaceConfig{};
}

} // namespace zb
