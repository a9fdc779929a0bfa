// An enemy hit by a spell: damage, death and what it leaves, removal, and the morph step.
#include "play/enemy_death.h"

#include "core/engine.h"
#include "core/numbers.h"
#include "core/tables.h"
#include "platform/random.h"
#include "play/coins.h"
#include "play/enemies.h"
#include "play/enemy_shots.h"
#include "play/feedback.h"
#include "play/passes.h"
#include "present/draw.h"

namespace zb {

// Carries a spell hit through to its results. A hit lowers health and raises the score; once
// health is gone, the type's special may add children or a shot, then the kill is scored and the
// enemy removed, perhaps leaving a coin. Removal shifts later enemies down, so it comes last and
// an index held across it names another enemy. Morphing instead changes the enemy in its slot.
const EnemyType* TypeOfEnemy(const Engine& e, int32_t j)
{
    const int32_t t = e.enemies[static_cast<size_t>(j)].type;
    return EnemyTypeLoaded(e, t) ? &e.enemyTypes[static_cast<size_t>(t)] : nullptr;
}

bool Resists(const EnemyType& enemy, const SpellType& spell)
{
    return !enemy.element.empty() && !spell.element.empty() && enemy.element != spell.element;
}

bool DamageEnemy(Engine& e, int32_t j, int32_t i)
{
    const EnemyType* typePtr = TypeOfEnemy(e, j);
    const SpellShot& shot = e.spells[static_cast<size_t>(i)];
    if (!typePtr || !SpellTypeLoaded(e, shot.spellType))
        return false;
    const EnemyType& T = *typePtr;
    const SpellType& t = e.spellTypes[static_cast<size_t>(shot.spellType)];
    const SpriteStore& sp = e.sprites;
    const Surface& pic = ImageEntry(sp.imlWumkin, e.enemies[static_cast<size_t>(j)].type);
    const int32_t W = pic.width, H = pic.height;

    Enemy& en = e.enemies[static_cast<size_t>(j)];
    e.sounds.record(SoundKind::SpellHit);
    EnemyHitFeedback(e, en);
    const bool resisted = Resists(T, t);
    int16_t ex, ey;
    if (resisted) {
        ex = roundToInt16(CentreOn(en.x, W, sp.picSmallExplBase.width));
        ey = roundToInt16(CentreOn(en.y, H, sp.picSmallExplBase.height));
        // Damage 5 on health 10 leaves 7.5, stored as 8 since ties round to even, while the score
        // gains the exact 2.5.
        en.health = roundToInt32(en.health - t.damage / 2.0);
        e.game.score += t.damage / 2.0;
        DrawOnField(e, sp.picSmallExplBase, sp.picSmallExplMask, ex, ey);
    } else {
        ex = roundToInt16(CentreOn(en.x, W, sp.picLargeExplBase.width));
        ey = roundToInt16(CentreOn(en.y, H, sp.picLargeExplBase.height));
        en.health = saturate<int32_t>(double(en.health) - t.damage);
        e.game.score += t.damage;
        // A spell without damage shows no explosion here, but ex and ey are set all the same
        // because the death explosion uses them.
        if (t.damage != 0)
            DrawOnField(e, sp.picLargeExplBase, sp.picLargeExplMask, ex, ey);
    }
    if (en.health > 0)
        return false;

    if (T.special == Special::Mommy) {
        // A child type beyond the loaded rows makes no children; the mother dies all the same.
        if (EnemyTypeLoaded(e, T.childType)) {
            for (int32_t k = 0; k < T.childCount; ++k) {
                // Children added before the table filled up stay in play, and the mother keeps her
                // spent health, so a later hit comes back to this branch.
                if (e.enemyMax >= kEnemySlots - 1)
                    return false; // no room: the mother stays, to die on a later hit
                Enemy child;
                child.type = T.childType;
                child.health = e.enemyTypes[static_cast<size_t>(T.childType)].health;
                const Enemy& mother = e.enemies[static_cast<size_t>(j)];
                child.direction = floorToInt32(4 * e.sv.random.next() + 1);
                // From the mother's left edge to W beyond it: with W 40 and x 100, a draw of 0.99
                // gives 140. Children go behind the last live slot, so j still names the mother.
                child.x = floorToInt32((W + 1.0) * e.sv.random.next() + mother.x);
                child.y = floorToInt32((H + 1.0) * e.sv.random.next() + mother.y);
                AppendEnemy(e, child);
            }
        }
    } else if (T.special == Special::DeathShoot) {
        // An unknown weapon, or a full shot table, fires nothing.
        if (EnemyWeaponLoaded(e, T.deathShotWeapon)) {
            const Surface& wp = ImageEntry(sp.imlWumWeap, T.deathShotWeapon);
            const Enemy& d = e.enemies[static_cast<size_t>(j)];
            AddEnemyShot(e, T.deathShotWeapon, roundToInt32(CentreOn(d.x, W, wp.width)),
                         roundToInt32(CentreOn(d.y, H, wp.height)));
        }
    }

    // From the hit explosion's top-left, each picture at its own size, mask pass always.
    DrawOnBack(e.field, sp.picDeathExplBase, sp.picDeathExplMask, ex, ey, true);
    e.game.score += ByDifficulty(e, T.killScore);
    RemoveEnemy(e, j);
    return true;
}

void RemoveEnemy(Engine& e, int32_t j)
{
    if (j < 0 || j > e.enemyMax)
        return;
    const Enemy& en = e.enemies[static_cast<size_t>(j)];
    e.sounds.record(SoundKind::EnemyDeath, en.type);
    // Rolled before the type is looked up, so each removal uses one random number whether or not a
    // coin can fall.
    const int32_t k = floorToInt32(100 * e.sv.random.next() + 1);
    const EnemyType* T = TypeOfEnemy(e, j);
    // The comparison is strict: moneyChance 30 succeeds on rolls 1 to 29, and 1 or less never
    // does.
    if (T && k < T->moneyChance) {
        const Surface& pic = ImageEntry(e.sprites.imlWumkin, en.type);
        const Surface& coin = e.sprites.picMoney;
        AddCoin(e, roundToInt16(CentreOn(en.x, pic.width, coin.width)),
                roundToInt16(CentreOn(en.y, pic.height, coin.height)));
    }
    // RemoveSlot works in counts and enemyMax is the last index, hence the + 1 and - 1. Removing
    // the only enemy gives -1, which the next enemy pass takes as a won level.
    e.enemyMax = RemoveSlot(e.enemies, e.enemyMax + 1, j) - 1;
}

void MorphOnce(Engine& e, int32_t j)
{
    Enemy& en = e.enemies[static_cast<size_t>(j)];
    // With enemyTypeMax 4, type 3 becomes 4 and 4 becomes 0. Health is replaced below, so earlier
    // damage is forgotten, while place and direction stay.
    en.type = en.type >= e.enemyTypeMax ? 0 : en.type + 1;
    if (!EnemyTypeLoaded(e, en.type))
        en.type = 0;
    en.health = roundToInt32(ByDifficulty(e, e.enemyTypes[static_cast<size_t>(en.type)].health));
}

} // namespace zb
