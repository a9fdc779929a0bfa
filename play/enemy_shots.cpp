// The enemy shots: adding one, the enemy-shot pass with its strikes on the wizard, removal.
#include "play/enemy_shots.h"

#include "core/engine.h"
#include "core/numbers.h"
#include "core/tables.h"
#include "play/enemies.h"
#include "play/meters.h"
#include "play/passes.h"
#include "present/draw.h"

namespace zb {

// Adds enemy shots, lets them fall each frame and settles what happens when one meets the wizard
// or the field's bottom. MoveEnemyShots sweeps from the last shot to the first and tells the sweep
// for each one whether it goes or stays. A strike tries the shield first, then takes health, then
// runs the aftermath and may create an enemy. Taking health can end the game inside the call, so
// the table has to be in order before that.
bool AddEnemyShot(Engine& e, int32_t weaponType, int32_t x, int32_t y)
{
    if (!EnemyWeaponLoaded(e, weaponType) || !e.enemyShots.append(EnemyShot{weaponType, x, y}))
        return false;
    e.sounds.record(SoundKind::EnemyShot);
    return true;
}

void RemoveEnemyShot(Engine& e, int32_t s)
{
    e.enemyShots.removeAt(s);
}

void MoveEnemyShots(Engine& e)
{
    SweepDown sweep(e.enemyShots);
    const SpriteStore& sp = e.sprites;
    for (int32_t i = sweep.first(); i >= 0; --i) {
        EnemyShot& shot = e.enemyShots[static_cast<size_t>(i)];
        if (!EnemyWeaponLoaded(e, shot.weaponType)) {
            sweep.remove(i); // its weapon is no longer loaded
            continue;
        }
        const EnemyWeaponType& w = e.enemyWeaponTypes[static_cast<size_t>(shot.weaponType)];
        shot.y = saturate<int32_t>(double(shot.y) + w.speed);
        const Surface& pic = ImageEntry(sp.imlWumWeap, shot.weaponType);
        const Surface& mask =
            e.game.noTransparency ? pic : ImageEntry(sp.imlWumWeapMask, shot.weaponType);
        DrawOnField(e, pic, mask, shot.x, shot.y);

        if (OverlapsWizard(e, shot.x, shot.y, pic)) {
            // An absorbed shot is used up here, with no health loss, aftermath or created enemy.
            if (ShieldAbsorbs(e, w.power)) {
                sweep.remove(i);
                continue;
            }
            const double amount = StrikeDamage(e, w.power);
            // Only a hit that may end the game needs the table put in order first; the others go
            // straight to the meter.
            if (HitMayEndGame(e, amount)) {
                if (!RunNestedInSweep(e, sweep, i, i, [&] { HealthMeter(e, amount, '-'); }))
                    return; // the game ended: this shot and the ones below stay as they are
            } else {
                HealthMeter(e, amount, '-');
            }
            // Fetched again by index, as the health change may have run other code on the table.
            const EnemyShot& hit = e.enemyShots[static_cast<size_t>(i)];
            StrikeAftermath(e, w.power);
            if (w.special == Special::CreateWumkin) {
                if (e.enemyMax >= kEnemySlots - 1) {
                    // The health is already taken by now, and the shots below i neither move nor
                    // get drawn in this frame.
                    sweep.finish(i); // no room: the pass stops and this shot stays
                    return;
                }
                // A created type beyond the loaded rows creates nothing.
                if (EnemyTypeLoaded(e, w.createdType)) {
                    Enemy born;
                    born.type = w.createdType;
                    born.health = roundToInt32(
                        ByDifficulty(e, e.enemyTypes[static_cast<size_t>(w.createdType)].health));
                    // It starts upwards from the shot's own position, with health scaled as at the
                    // level spawn.
                    born.direction = 1;
                    born.x = hit.x;
                    born.y = hit.y;
                    AppendEnemy(e, born);
                }
            }
            sweep.remove(i);
        } else if (int64_t(shot.y) + pic.height > e.fieldHeight()) {
            // With a field of 400 and a picture of 16, a shot stays at y 384 and goes at 385. The
            // sum is 64-bit because y can sit at the int32_t limit.
            sweep.remove(i);
        } else {
            sweep.keep(i);
        }
    }
    sweep.finish();
}

} // namespace zb
