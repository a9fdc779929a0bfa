// The removal passes against the plain one-at-a-time shift-down they replace, in one run:
// a full table of 10000 enemy shots (or spell shots) of which every other one leaves in one
// frame, the case where each removal would shift the most.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/engine.h"
#include "core/tables.h"
#include "play/enemy_shots.h"
#include "play/spells.h"
#include "present/draw.h"
#include "quiet_services.h"

namespace zb {
namespace {

struct World {
    quiet::Rig rig;
    std::unique_ptr<Engine>& engine = rig.engine;

    World()
    {
        Engine& e = *engine;
        e.game.running = true;
        e.game.noTransparency = true;
        e.sprites.picWiz = Surface(40, 40);
        e.wizard.x = 300;
        e.wizard.y = 350;
        e.enemyWeaponTypeCount = 2;
        e.enemyWeaponTypes[0].speed = 400; // falls out of the field this frame
        e.enemyWeaponTypes[1].speed = 1;
        e.spellTypeCount = 2;
        e.spellTypes[0].speed = 5;
        e.spellTypes[0].range = 5; // spends its range this frame
        e.spellTypes[1].speed = 5;
        e.spellTypes[1].range = 500;
        for (int k = 0; k < 2; ++k) {
            e.sprites.imlWumWeap.push_back(Surface(4, 8, 0xFFFFFFFFu));
            e.sprites.imlWizWeapon.push_back(Surface(4, 8, 0xFFFFFFFFu));
            e.sprites.inlWizWeapMask.push_back(Surface(4, 8, 0));
        }
        e.enemyMax = -1;
    }
    void fillEnemyShots()
    {
        Engine& e = *engine;
        for (int32_t k = 0; k < kEnemyShotSlots; ++k)
            e.enemyShots[k] = EnemyShot{k % 2, (k * 7) % 690, 10 + k % 50};
        e.enemyShots.count = kEnemyShotSlots;
    }
    void fillSpells()
    {
        Engine& e = *engine;
        for (int32_t k = 0; k < kSpellShotSlots; ++k)
            e.spells[k] = SpellShot{k % 2, k % 2 ? 500 : 5, (k * 7) % 690, 100 + k % 200};
        e.spells.count = kSpellShotSlots;
    }
};

void EnemyShotsAllLeave(benchmark::State& state)
{
    World w;
    for (auto _ : state) {
        state.PauseTiming();
        w.fillEnemyShots();
        state.ResumeTiming();
        MoveEnemyShots(*w.engine);
        benchmark::DoNotOptimize(w.engine->enemyShots.count);
    }
}
BENCHMARK(EnemyShotsAllLeave)->Unit(benchmark::kMicrosecond);

// Baseline: the same fall, draw and leave test with every removal shifting the later shots
// at once.
void EnemyShotsAllLeaveShiftingEach(benchmark::State& state)
{
    World w;
    Engine& e = *w.engine;
    for (auto _ : state) {
        state.PauseTiming();
        w.fillEnemyShots();
        state.ResumeTiming();
        for (int32_t i = e.enemyShots.count - 1; i >= 0; --i) {
            EnemyShot& s = e.enemyShots[i];
            s.y += e.enemyWeaponTypes[s.weaponType].speed;
            const Surface& pic = e.sprites.imlWumWeap[s.weaponType];
            DrawOnField(e, pic, pic, s.x, s.y);
            if (s.y + 8 > e.fieldHeight())
                e.enemyShots.removeAt(i);
        }
        benchmark::DoNotOptimize(e.enemyShots.count);
    }
}
BENCHMARK(EnemyShotsAllLeaveShiftingEach)->Unit(benchmark::kMicrosecond);

void SpellsAllSpent(benchmark::State& state)
{
    World w;
    for (auto _ : state) {
        state.PauseTiming();
        w.fillSpells();
        state.ResumeTiming();
        MoveSpells(*w.engine);
        benchmark::DoNotOptimize(w.engine->spells.count);
    }
}
BENCHMARK(SpellsAllSpent)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zb
