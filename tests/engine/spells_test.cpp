// The spell shots: the spell pass with its range, piercing and storm rules, hits on enemies
// with the morph, and removal.
#include <gtest/gtest.h>

#include <vector>

#include "arena.h"
#include "core/tables.h"
#include "play/spells.h"

namespace zb {
namespace {

using test::Arena;

// Two enemies of 10 x 10 at (40, 40) and (42, 42), a 2 x 4 shot over both after its move.
struct TwoEnemies : Arena {
    TwoEnemies()
    {
        enemy(0, 50, 40, 40);
        enemy(0, 50, 42, 42);
        e().spellTypes[0].speed = 0;
        spell(0, 44, 44);
    }
};

TEST(HitEnemies, HitLimitHeldAsSixteenBits)
{
    struct Case {
        int32_t hitsPerFrame;
        int32_t health0, health1;
    };
    const Case cases[] = {
        {0, 50, 50},                      // touches, damages nothing
        {1, 40, 50},                      // only the lower slot
        {2, 40, 40},     {65537, 40, 50}, // low 16 bits: 1
        {65536, 50, 50},                  // low 16 bits: 0
        {32768, 50, 50},                  // -32768
        {-1, 50, 50},
    };
    for (const Case& c : cases) {
        TwoEnemies a;
        Engine& e = a.e();
        e.spellTypes[0].hitsPerFrame = c.hitsPerFrame;
        MoveSpells(e);
        EXPECT_EQ(e.enemies[0].health, c.health0) << c.hitsPerFrame;
        EXPECT_EQ(e.enemies[1].health, c.health1) << c.hitsPerFrame;
        EXPECT_EQ(e.spells.count, 0) << "a touch removes a non-piercing shot " << c.hitsPerFrame;
    }
}

TEST(HitEnemies, EnemyShiftedIntoAKilledSlotIsNotTestedAgain)
{
    TwoEnemies a;
    Engine& e = a.e();
    e.spellTypes[0].hitsPerFrame = 5;
    e.spellTypes[0].damage = 50; // kills each enemy it hits
    a.draws({0.99, 0.99});       // coin rolls: 100, no coin
    MoveSpells(e);
    ASSERT_EQ(e.enemyMax, 0);
    EXPECT_EQ(e.enemies[0].x, 42); // the second enemy moved into slot 0 and survived
    EXPECT_EQ(e.enemies[0].health, 50);
}

TEST(MoveSpells, PiercingShotHitsAgainEveryFrame)
{
    TwoEnemies a;
    Engine& e = a.e();
    e.spellTypes[0].piercing = true;
    for (int f = 0; f < 3; ++f)
        MoveSpells(e);
    EXPECT_EQ(e.enemies[0].health, 20);
    EXPECT_EQ(e.enemies[1].health, 50);
    EXPECT_EQ(e.spells.count, 1);
}

TEST(MoveSpells, RangeAndFieldRules)
{
    Arena a;
    Engine& e = a.e();
    e.spellTypes[1].speed = -5; // falls
    a.spell(0, 10, 50, 10);     // range spent after two frames
    a.spell(0, 20, -500, 100);  // far above the field: stays while range lasts
    a.spell(1, 30, 92);         // falls below the field height (100) on the second frame
    MoveSpells(e);
    ASSERT_EQ(e.spells.count, 3);
    EXPECT_EQ(e.spells[0].rangeLeft, 5);
    EXPECT_EQ(e.spells[1].y, -505);
    EXPECT_EQ(e.spells[2].y, 97);
    EXPECT_EQ(e.spells[2].rangeLeft, 205);
    MoveSpells(e);
    ASSERT_EQ(e.spells.count, 1);
    EXPECT_EQ(e.spells[0].x, 20);
    EXPECT_EQ(e.spells[0].y, -510);
}

TEST(MoveSpells, StormStrikesTheWizard)
{
    struct Case {
        const char* name;
        bool shieldUp;
        double mana;
        int32_t health;
        double manaAfter;
        double score;
    };
    // Damage 10, difficulty 5, armour 2: 5 health; shieldHitCost 1.5: 15 mana.
    const Case cases[] = {
        {"no shield", false, 100, 95, 100, -10},
        {"shield absorbs with mana exactly 3 x damage", true, 30, 100, 15, 0},
        {"shield too weak", true, 29.5, 95, 29.5, -10},
    };
    for (const Case& c : cases) {
        Arena a;
        Engine& e = a.e();
        e.spellTypes[0].special = Special::Storm;
        e.spellTypes[0].speed = -2;
        e.wizard.armor = 2;
        e.wizard.shieldHitCost = 1.5;
        e.wizard.mana = c.mana;
        e.game.shieldUp = c.shieldUp;
        a.spell(0, 48, 85);
        MoveSpells(e);
        EXPECT_EQ(e.wizard.health, c.health) << c.name;
        EXPECT_DOUBLE_EQ(e.wizard.mana, c.manaAfter) << c.name;
        EXPECT_DOUBLE_EQ(e.game.score, c.score) << c.name;
        EXPECT_EQ(e.spells.count, 0) << c.name;
        // The large explosion (6 x 6, green) centred on the wizard (45..54, 90..99).
        EXPECT_EQ(e.field.picBack.at(47, 92) == 0xFF00FF00u, c.health < 100) << c.name;
    }
}

TEST(MoveSpells, StormThatHitsAnEnemyDoesNotStrikeTheWizard)
{
    Arena a;
    Engine& e = a.e();
    e.spellTypes[0].special = Special::Storm;
    e.spellTypes[0].speed = -2;
    e.spellTypes[0].piercing = true;
    a.enemy(0, 50, 44, 78);
    a.spell(0, 48, 85); // over the enemy and the wizard
    MoveSpells(e);
    EXPECT_EQ(e.enemies[0].health, 40);
    EXPECT_EQ(e.wizard.health, 100);
    MoveSpells(e); // off the enemy now (y 89): strikes
    EXPECT_EQ(e.wizard.health, 90);
    EXPECT_EQ(e.spells.count, 1); // piercing
}

TEST(MoveSpells, StormStrikeThatEndsTheGameStopsThePass)
{
    Arena a;
    Engine& e = a.e();
    e.spellTypes[0].special = Special::Storm;
    e.spellTypes[0].speed = -2;
    e.wizard.health = 2;
    a.spell(1, 10, 10);      // slot 0: not visited after the strike
    a.spell(0, 48, 85);      // slot 1: strikes and kills
    a.spell(1, 20, -300, 5); // slot 2: visited first, spent and removed
    MoveSpells(e);
    EXPECT_FALSE(e.game.running);
    EXPECT_EQ(e.wizard.health, 0);
    // The level end may draw the finished game's last frame, which moves every shot once more
    // (and takes the storm shot, which strikes again); the interrupted pass moves none.
    const int lastFrames = e.play.endingVisible ? 1 : 0;
    ASSERT_EQ(e.spells.count, 2 - lastFrames);
    EXPECT_EQ(e.spells[0].y, 10 - 5 * lastFrames);
    if (!lastFrames) {
        EXPECT_EQ(e.spells[1].y, 87); // the killing shot stays where it struck
    }
    EXPECT_DOUBLE_EQ(e.game.score, -10.0 * lastFrames);
}

TEST(MoveSpells, RemovalsKeepTheShiftDownOrder)
{
    // Many shots, every third spent this frame, some hitting: the survivors must be exactly
    // what removing one at a time with the shift-down leaves.
    Arena a;
    Engine& e = a.e();
    e.spellTypes[2].piercing = true;
    a.enemy(0, 1000000, 0, 0);
    std::vector<SpellShot> expected;
    for (int32_t k = 0; k < 3000; ++k) {
        const int32_t type = k % 3;
        const int32_t range = (k % 7 == 0) ? 5 : 500;
        const int32_t y = (k % 11 == 0) ? 8 : 50; // 8 - 5 = 3: over the enemy
        a.spell(type, k % 90, y, range);
        const bool hit = y == 8 && k % 90 < 10;
        const bool spent = range == 5;
        const bool removed = hit ? (type != 2 || spent) : spent;
        if (!removed)
            expected.push_back(SpellShot{type, range - 5, k % 90, y - 5});
    }
    e.spellTypes[0].hitsPerFrame = e.spellTypes[1].hitsPerFrame = e.spellTypes[2].hitsPerFrame = 1;
    MoveSpells(e);
    ASSERT_EQ(e.spells.count, static_cast<int32_t>(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(e.spells[k].x, expected[k].x) << k;
        ASSERT_EQ(e.spells[k].y, expected[k].y) << k;
        ASSERT_EQ(e.spells[k].spellType, expected[k].spellType) << k;
    }
}

TEST(MoveSpells, FullTableLeavingInOneFrame)
{
    Arena a;
    Engine& e = a.e();
    for (int32_t k = 0; k < kSpellShotSlots; ++k)
        a.spell(0, k % 100, 50, 5);
    MoveSpells(e);
    EXPECT_EQ(e.spells.count, 0);
}

TEST(HitEnemies, MorphSteps)
{
    struct Case {
        const char* name;
        std::vector<bool> checked;
        Special special; // of type 0
        int32_t typeAfter;
        int32_t healthAfter;
    };
    // Enemy of type 0 (health 50 before the hit of 10); types 0, 1, 2 have health 20, 30, 40.
    const Case cases[] = {
        {"next checked type", {true, false, true}, Special::None, 2, 40},
        {"only its own type checked: full health back", {true, false, false}, Special::None, 0, 20},
        {"polyimmune keeps its type", {false, true, true}, Special::PolyImmune, 0, 40},
    };
    for (const Case& c : cases) {
        Arena a;
        Engine& e = a.e();
        e.setup.wumkinTypes.checked = c.checked;
        e.enemyTypes[0].special = c.special;
        e.spellTypes[0].special = Special::Morph;
        a.enemy(0, 50, 40, 40);
        a.spell(0, 44, 49);
        MoveSpells(e);
        EXPECT_EQ(e.enemies[0].type, c.typeAfter) << c.name;
        EXPECT_EQ(e.enemies[0].health, c.healthAfter) << c.name;
    }
}

TEST(RemoveSpell, ShiftsLaterShotsDown)
{
    Arena a;
    Engine& e = a.e();
    for (int k = 0; k < 4; ++k)
        a.spell(0, k, 0);
    RemoveSpell(e, 1);
    ASSERT_EQ(e.spells.count, 3);
    EXPECT_EQ(e.spells[0].x, 0);
    EXPECT_EQ(e.spells[1].x, 2);
    EXPECT_EQ(e.spells[2].x, 3);
    RemoveSpell(e, 3); // not live: nothing
    EXPECT_EQ(e.spells.count, 3);
}

} // namespace
} // namespace zb
