/*
 * Moves the shots in e.spells by one frame, draws them and settles what they strike. MoveSpells
 * walks the slots from the highest down and asks HitEnemies whether a shot touched an enemy; only
 * a shot that touched none can go on to strike the wizard, as a storm spell. The sweep object is
 * told the fate of each shot, and finish() closes the pass unless the game ended midway.
 */
#include "field/spells.h"

#include "field/enemy_death.h"
#include "field/meters.h"
#include "field/passes.h"
#include "present/draw.h"
#include "shell/engine.h"
#include "shell/numbers.h"
#include "shell/tables.h"

namespace zb {

namespace {

bool typeChecked(const Engine& e, int32_t type)
{
    const auto& checked = e.setup.wumkinTypes.checked;
    return type >= 0 && static_cast<size_t>(type) < checked.size() && checked[static_cast<size_t>(type)];
}

// Morphs until a checked type; at most one full round (no checked type: back to its own).
void MorphToChecked(Engine& e, int32_t j)
{
    for (int32_t step = 0; step <= e.enemyTypeMax; ++step) {
        MorphOnce(e, j);
        if (typeChecked(e, e.enemies[static_cast<size_t>(j)].type))
            return;
    }
}

} // namespace

bool HitEnemies(Engine& e, int32_t i)
{
    const SpellShot& shot = e.spells[static_cast<size_t>(i)];
    const SpellType& t = e.spellTypes[static_cast<size_t>(shot.spellType)];
    const Surface& pic = ImageEntry(e.sprites.imlWizWeapon, shot.spellType);
    const bool morph = t.special == "morph";
    int16_t n = HitLimit(t.hitsPerFrame);
    bool hit = false;
    // The end is fixed here, so enemies appended during the loop are not hit by this call;
    // enemyMax is tested again because removals can lower it.
    const int32_t last = e.enemyMax;
    for (int32_t j = 0; j <= last && j <= e.enemyMax; ++j) {
        const Enemy& en = e.enemies[static_cast<size_t>(j)];
        const EnemyType* T = TypeOfEnemy(e, j);
        if (!T)
            continue;
        const Surface& ep = ImageEntry(e.sprites.imlWumkin, en.type);
        if (!Overlaps(shot.x, shot.y, pic.width, pic.height, en.x, en.y, ep.width, ep.height))
            continue;
        // Set before the limit is tested: a limit of 0 or less damages nobody, yet the touch still
        // counts as a hit and uses up a non-piercing shot.
        hit = true;
        if (n <= 0)
            break;
        const bool polyimmune = T->special == "polyimmune";
        const bool removed = DamageEnemy(e, j, i);
        --n;
        if (morph && !removed && !polyimmune)
            MorphToChecked(e, j);
    }
    return hit;
}

void RemoveSpell(Engine& e, int32_t i)
{
    if (i < 0 || i >= e.spellShotCount)
        return;
    e.spellShotCount = RemoveSlot(e.spells, e.spellShotCount, i);
}

void MoveSpells(Engine& e)
{
    SweepDown sweep(e.spells, e.spellShotCount);
    const SpriteStore& sp = e.sprites;
    for (int32_t i = sweep.first(); i >= 0; --i) {
        SpellShot& shot = e.spells[static_cast<size_t>(i)];
        if (shot.spellType < 0 || shot.spellType >= e.spellTypeCount || shot.spellType >= kTypeSlots) {
            sweep.remove(i); // its spell is no longer loaded
            continue;
        }
        const SpellType& t = e.spellTypes[static_cast<size_t>(shot.spellType)];
        // Worked out in double, so extreme speeds saturate instead of overflowing.
        shot.y = saturate<int32_t>(double(shot.y) - t.speed);
        shot.rangeLeft = saturate<int32_t>(double(shot.rangeLeft) - t.speed);
        const Surface& pic = ImageEntry(sp.imlWizWeapon, shot.spellType);
        const Surface& mask = e.game.noTransparency ? pic : ImageEntry(sp.inlWizWeapMask, shot.spellType);
        DrawOnField(e, pic, mask, shot.x, shot.y);

        // With a negative speed the shot moves down and its range grows (speed -5: y 100 to 105,
        // range 50 to 55), so only the bottom edge ends it.
        const bool spent = shot.rangeLeft <= 0 || shot.y > e.fieldHeight();
        if (HitEnemies(e, i)) {
            if (!t.piercing || spent)
                sweep.remove(i);
            else
                sweep.keep(i);
            continue;
        }
        if (spent) {
            sweep.remove(i);
            continue;
        }
        if (t.special == "storm" && OverlapsWizard(e, shot.x, shot.y, pic)) {
            // The shield takes the strike only with mana for three times the damage: 60 for damage
            // 20.
            if (!e.game.shieldUp || e.wizard.mana < double(t.damage) * 3) {
                // Damage 20, difficulty 3 and armor 2 cost 20 / 5 * 3 / 2 = 6 health.
                const double amount = t.damage / 5.0 * e.game.difficulty / e.wizard.armor;
                if (HitMayEndGame(e, amount)) {
                    // Settled before the meter runs, since that call can end the game; the loop
                    // goes on only if resync accepts the slot.
                    sweep.settle(i);
                    HealthMeter(e, amount, '-');
                    if (!e.game.running || !sweep.resync(i))
                        return; // the game ended: the rest stay unmoved
                } else {
                    HealthMeter(e, amount, '-');
                }
                e.game.score -= t.damage * e.game.hitScorePenalty / 5 * e.game.difficulty;
                const Surface& wiz = sp.picWiz;
                DrawOnField(e, sp.picLargeExplBase, sp.picLargeExplMask,
                            roundToInt16(CentreOn(e.wizard.x, wiz.width, sp.picLargeExplBase.width)),
                            roundToInt16(CentreOn(e.wizard.y, wiz.height, sp.picLargeExplBase.height)));
            } else {
                e.wizard.mana -= double(t.damage) * e.wizard.shieldHitCost; // not through the meter
            }
            // A piercing storm shot stays and can strike the wizard again next frame.
            if (!t.piercing) {
                sweep.remove(i);
                continue;
            }
        }
        sweep.keep(i);
    }
    sweep.finish();
}

} // namespace zb
