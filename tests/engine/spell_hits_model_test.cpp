// The spell pass tests its shots against boxes it keeps per pass. These cases run the pass
// and a plain model (every pair tested in slot order, one shift-down per removal) on the
// same random fields and ask for the same tables, score, random draws and picture.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "arena.h"
#include "core/numbers.h"
#include "core/tables.h"
#include "play/enemy_death.h"
#include "play/passes.h"
#include "play/spells.h"
#include "present/draw.h"

namespace zb {
namespace {

using test::Arena;

// A type outside the list counts as unchecked. The negative test must come first, since the cast
// to size_t would turn -1 into a huge index.
bool modelChecked(const Engine& e, int32_t type)
{
    const auto& c = e.setup.wumkinTypes.checked;
    return type >= 0 && size_t(type) < c.size() && c[size_t(type)];
}

// Returns whether the shot touched an enemy, which is not the same as having damaged one. The
// caller uses it to decide if the shot is used up.
bool modelHitEnemies(Engine& e, int32_t i)
{
    const SpellShot& shot = e.spells[size_t(i)];
    const SpellType& t = e.spellTypes[size_t(shot.spellType)];
    const Surface& pic = ImageEntry(e.sprites.imlWizWeapon, shot.spellType);
    int16_t n = HitLimit(t.hitsPerFrame);
    bool hit = false;
    // Slots filled while this shot is handled lie beyond last and are not tested by it. The second
    // condition in the loop stops it earlier when removals lower enemyMax.
    const int32_t last = e.enemyMax;
    for (int32_t j = 0; j <= last && j <= e.enemyMax; ++j) {
        const Enemy& en = e.enemies[size_t(j)];
        const EnemyType* T = TypeOfEnemy(e, j);
        if (!T)
            continue;
        const Surface& ep = ImageEntry(e.sprites.imlWumkin, en.type);
        if (!Overlaps(shot.x, shot.y, pic.width, pic.height, en.x, en.y, ep.width, ep.height))
            continue;
        // The touch counts before the limit is looked at. With n = 2 the first two enemies are
        // damaged and the third ends the loop; with n = 0 nobody is damaged, but the shot has
        // still hit.
        hit = true;
        if (n <= 0)
            break;
        // This must be read before the damage. If the enemy is removed, the next one moves down
        // into slot j, and the loop goes on to j + 1 without testing it against this shot.
        const bool polyimmune = T->special == Special::PolyImmune;
        const bool removed = DamageEnemy(e, j, i);
        --n;
        if (t.special == Special::Morph && !removed && !polyimmune) {
            // Morphing goes on until it reaches a checked type. The bound ends the search when
            // none is checked: with enemyTypeMax 3 there are at most four steps.
            for (int32_t step = 0; step <= e.enemyTypeMax; ++step) {
                MorphOnce(e, j);
                if (modelChecked(e, e.enemies[size_t(j)].type))
                    break;
            }
        }
    }
    return hit;
}

// The pass without storm shots, removing one slot at a time.
void modelMoveSpells(Engine& e)
{
    // Going from the last shot down lets removeAt(i) shift only shots that have already been
    // handled.
    for (int32_t i = e.spells.count - 1; i >= 0; --i) {
        SpellShot& shot = e.spells[size_t(i)];
        if (shot.spellType < 0 || shot.spellType >= e.spellTypeCount) {
            e.spells.removeAt(i);
            continue;
        }
        const SpellType& t = e.spellTypes[size_t(shot.spellType)];
        // Going through double and saturating keeps shots near the ends of the 32-bit range from
        // wrapping around. A negative speed moves the shot down and makes its range grow, so the
        // test against the field height is what ends it.
        shot.y = saturate<int32_t>(double(shot.y) - t.speed);
        shot.rangeLeft = saturate<int32_t>(double(shot.rangeLeft) - t.speed);
        const Surface& pic = ImageEntry(e.sprites.imlWizWeapon, shot.spellType);
        // The shot is drawn at its new place before the hits are tested, so one that is removed in
        // this frame still appears in the picture.
        DrawOnField(e, pic, ImageEntry(e.sprites.inlWizWeapMask, shot.spellType), shot.x, shot.y);
        const bool spent = shot.rangeLeft <= 0 || shot.y > e.fieldHeight();
        const bool hit = modelHitEnemies(e, i);
        // A piercing shot outlives a hit unless it is also spent. Any other shot goes with its
        // first hit.
        if ((hit && (!t.piercing || spent)) || (!hit && spent))
            e.spells.removeAt(i);
    }
}

// A crowded field: enemies of pictures of several sizes (one empty, one type beyond the
// loaded rows), some at the ends of the 32-bit range; killing, morphing, piercing, mother
// and death-shot types; shots where the enemies are.
void fill(Arena& a, uint32_t seed)
{
    Engine& e = a.e();
    // enemyMax is the last used index, so -1 means no enemies. The arena is used again for the
    // next seed and must be emptied first.
    e.enemyMax = -1;
    e.spells.count = e.enemyShots.count = e.coins.count = 0;
    e.game.score = 0;
    // A new picture for each seed means that the pixels compared later come from this field alone.
    e.field.picBack = Surface(100, 100);
    std::mt19937 g(seed);
    auto pick = [&g](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(g);
    };
    SpriteStore& s = e.sprites;
    s.imlWumkin = {test::solid(10, 10), test::solid(3, 7), Surface(), test::solid(14, 5)};
    s.imlWumMask = {test::solid(10, 10, 0), test::solid(3, 7, 0), Surface(), test::solid(14, 5, 0)};
    s.imlWizWeapon = {test::solid(2, 4), test::solid(30, 3), Surface(), test::solid(5, 5)};
    s.inlWizWeapMask = {test::solid(2, 4, 0), test::solid(30, 3, 0), Surface(),
                        test::solid(5, 5, 0)};
    e.enemyTypeMax = 3;
    // Types 0 and 2 are checked in every field, so a morph has a checked type to find. The other
    // two vary.
    e.setup.wumkinTypes.checked = {true, pick(0, 1) == 1, true, pick(0, 1) == 1};
    const Special specials[] = {Special::None, Special::PolyImmune, Special::Mommy,
                                Special::DeathShoot};
    for (int k = 0; k <= 3; ++k) {
        EnemyType& t = e.enemyTypes[k];
        t.health = pick(5, 40);
        t.special = specials[pick(0, 3)];
        // Child types go up to 4, one beyond the last loaded type 3.
        t.childType = pick(0, 4);
        t.childCount = pick(0, 3);
        t.deathShotWeapon = pick(0, 1);
        t.moneyChance = static_cast<int16_t>(pick(0, 100));
        t.element = pick(0, 2) == 0 ? "fire" : "";
    }
    e.spellTypeCount = 4;
    const Special spellSpecials[] = {Special::None, Special::Morph};
    for (int k = 0; k < 4; ++k) {
        SpellType& t = e.spellTypes[k];
        // Speeds include 0 and negative values, so some shots stand still or move backwards.
        t.speed = pick(-3, 3);
        t.range = pick(1, 200);
        t.damage = pick(0, 30);
        t.hitsPerFrame = pick(-1, 4);
        t.piercing = pick(0, 1) == 1;
        t.special = spellSpecials[pick(0, 1)];
        t.element = pick(0, 2) == 0 ? "frost" : "";
    }
    // At least ten slots stay free at the start, which leaves room for children.
    const int32_t enemies = pick(0, kEnemySlots - 10);
    for (int32_t k = 0; k < enemies; ++k) {
        int32_t x = pick(-20, 110), y = pick(-20, 110);
        // About one enemy in sixteen is put at an end of the range. At INT32_MAX - 3 a picture 10
        // wide has its right edge beyond 32 bits, so a box worked out in int32_t would overflow.
        if (pick(0, 15) == 0)
            x = pick(0, 1) ? INT32_MAX - pick(0, 12) : INT32_MIN + pick(0, 12);
        if (pick(0, 15) == 0)
            y = pick(0, 1) ? INT32_MAX - pick(0, 12) : INT32_MIN + pick(0, 12);
        // C++ leaves open the order in which these arguments draw their numbers. That does no
        // harm, because both arenas are filled by this same function.
        a.enemy(pick(0, 4), pick(1, 40), x, y);
    }
    const int32_t shots = pick(0, 400);
    for (int32_t k = 0; k < shots; ++k) {
        int32_t x = pick(-30, 110), y = pick(-10, 120);
        if (pick(0, 20) == 0)
            x = pick(0, 1) ? INT32_MAX - pick(0, 30) : INT32_MIN + pick(0, 30);
        a.spell(pick(0, 3), x, y, pick(1, 200));
    }
}

TEST(MoveSpells, SameAsTestingEveryPairInSlotOrder)
{
    Arena fast, model; // one pair for all fields: their random sources stay in step
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        fill(fast, seed);
        fill(model, seed);
        Engine& f = fast.e();
        Engine& m = model.e();
        // Three frames without a new fill make the later ones start from what the earlier ones
        // left: shifted slots, changed types and shortened ranges.
        for (int frame = 0; frame < 3; ++frame) {
            MoveSpells(f);
            modelMoveSpells(m);
        }
        // The counts are compared before the entries, so the loops below read slots that are in
        // use in both tables.
        ASSERT_EQ(f.enemyMax, m.enemyMax) << seed;
        for (int32_t j = 0; j <= f.enemyMax; ++j) {
            const Enemy &a = f.enemies[size_t(j)], &b = m.enemies[size_t(j)];
            ASSERT_TRUE(a.health == b.health && a.type == b.type && a.x == b.x && a.y == b.y &&
                        a.direction == b.direction)
                << "seed " << seed << " enemy " << j;
        }
        ASSERT_EQ(f.spells.count, m.spells.count) << seed;
        for (int32_t i = 0; i < f.spells.count; ++i) {
            const SpellShot &a = f.spells[size_t(i)], &b = m.spells[size_t(i)];
            ASSERT_TRUE(a.spellType == b.spellType && a.rangeLeft == b.rangeLeft && a.x == b.x &&
                        a.y == b.y)
                << "seed " << seed << " shot " << i;
        }
        ASSERT_EQ(f.enemyShots.count, m.enemyShots.count) << seed;
        ASSERT_EQ(f.coins.count, m.coins.count) << seed;
        ASSERT_EQ(f.game.score, m.game.score) << seed;
        ASSERT_EQ(f.field.picBack.pixels, m.field.picBack.pixels) << seed;
        // Equal next numbers show that both sides have drawn equally often. One number is taken
        // from each, so the sources are still in step for the next seed.
        ASSERT_EQ(fast.random.next(), model.random.next()) << "same number of draws, seed " << seed;
    }
}

} // namespace
} // namespace zb
