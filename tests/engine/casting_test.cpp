// CastSpell (its cost, single shots and storms, a full table) and NextSpell.
#include <gtest/gtest.h>

#include "arena.h"
#include "play/casting.h"

namespace zb {
namespace {

using test::Arena;

// Pins down when a cast is allowed, what it costs and where its shots land, then how the spell
// selection steps. Each block starts from a fresh arena, changes the few fields it is about, calls
// the engine function and reads back the spell table, the wizard or the list. The cost belongs to
// the cast, not to the shots: a storm of two, of none or cut short by a full table pays the same
// once. Where storm shots appear, their random values are queued before the cast, since the
// positions follow from them in order.
struct CostCase {
    const char* name;
    double mana;
    int32_t health;
    bool casts;
    double manaAfter;
    int32_t healthAfter;
};

// Mana may be spent to nothing, 7 - 7 = 0, but health must stay above zero: 4 against a cost of 4
// is refused, while 5 leaves 1. A refused cast takes neither cost.
TEST(CastSpell, CostComparisons)
{
    // Mana cost 7, health cost 4.
    const CostCase cases[] = {
        {"mana equal to the cost casts and leaves 0", 7, 50, true, 0, 46},
        {"mana just below the cost refuses", 6.5, 50, false, 6.5, 50},
        {"health equal to the health cost refuses", 50, 4, false, 50, 4},
        {"health one above the health cost casts and leaves 1", 50, 5, true, 43, 1},
    };
    for (const auto& c : cases) {
        Arena a;
        Engine& e = a.e();
        e.spellTypes[0].manaCost = 7;
        e.spellTypes[0].healthCost = 4;
        e.wizard.mana = c.mana;
        e.wizard.health = c.health;
        CastSpell(e);
        EXPECT_EQ(e.spells.count, c.casts ? 1 : 0) << c.name;
        EXPECT_DOUBLE_EQ(e.wizard.mana, c.manaAfter) << c.name;
        EXPECT_EQ(e.wizard.health, c.healthAfter) << c.name;
    }
}

TEST(CastSpell, SingleShotCentredOverTheWizardShockwaveAtMinusTen)
{
    Arena a;
    Engine& e = a.e();
    e.sprites.imlWizWeapon[1] = test::solid(3, 4); // 45 + 5 - 1.5 = 48.5: ties to even
    e.spellTypes[2].special = Special::Shockwave;
    e.spellTypes[0].range = 77;

    // No tick runs between the casts, so the shots stay where they were created and entry k
    // belongs to spell k.
    CastSpell(e);
    e.lstWeapons.selected = 1;
    CastSpell(e);
    e.lstWeapons.selected = 2;
    CastSpell(e);

    ASSERT_EQ(e.spells.count, 3);
    // The wizard's centre, 45 + 5 = 50, less half the shot's width of 2 gives 49.
    EXPECT_EQ(e.spells[0].x, 49);
    EXPECT_EQ(e.spells[0].y, 89);
    EXPECT_EQ(e.spells[0].rangeLeft, 77);
    EXPECT_EQ(e.spells[0].spellType, 0);
    EXPECT_EQ(e.spells[1].x, 48);
    EXPECT_EQ(e.spells[2].x, -10);
    EXPECT_EQ(e.spells[2].y, 89);
    EXPECT_EQ(e.spells[2].spellType, 2);
}

TEST(CastSpell, StormDrawsXThenYForEachShot)
{
    Arena a;
    Engine& e = a.e();
    SpellType& t = e.spellTypes[0];
    t.special = Special::Storm;
    t.stormCount = 2;
    t.stormSpread = 4;
    t.manaCost = 3;
    // Consumed as x, y, x, y. The factors are the field width and the spread, each plus one, so
    // both ends can be reached: the second shot gets Int(101 x 0.0) = 0 and -Int(5 x 0.2) = -1.
    a.draws({0.5, 0.99, 0.0, 0.2});
    CastSpell(e);
    ASSERT_EQ(e.spells.count, 2);
    EXPECT_EQ(e.spells[0].x, 50); // Int(101 x 0.5)
    EXPECT_EQ(e.spells[0].y, -4); // -Int(5 x 0.99)
    EXPECT_EQ(e.spells[1].x, 0);
    EXPECT_EQ(e.spells[1].y, -1);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 97); // one cost for the whole storm
}

TEST(CastSpell, StormEdgeCases)
{
    {
        Arena a; // count 0: no shot, still costs
        Engine& e = a.e();
        e.spellTypes[0].special = Special::Storm;
        e.spellTypes[0].manaCost = 5;
        e.spellTypes[0].healthCost = 2;
        CastSpell(e);
        EXPECT_EQ(e.spells.count, 0);
        EXPECT_DOUBLE_EQ(e.wizard.mana, 95);
        EXPECT_EQ(e.wizard.health, 98);
        EXPECT_TRUE(a.random.queued.empty());
    }
    {
        Arena a; // spread 0: every shot on the top edge
        Engine& e = a.e();
        e.spellTypes[0].special = Special::Storm;
        e.spellTypes[0].stormCount = 3;
        // Two values for each shot; with spread 0 every y is -Int(1 x draw), which is 0 even for
        // 0.99.
        a.draws({0.1, 0.9, 0.2, 0.5, 0.3, 0.99});
        CastSpell(e);
        ASSERT_EQ(e.spells.count, 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(e.spells[k].y, 0);
    }
}

TEST(CastSpell, FullTableCreatesOnlyWhatFitsAndStillCosts)
{
    Arena a;
    Engine& e = a.e();
    e.spellTypes[0].special = Special::Storm;
    e.spellTypes[0].stormCount = 3;
    e.spellTypes[0].manaCost = 10;
    // Only the count is raised, which leaves one free slot for a storm of three.
    e.spells.count = kSpellShotSlots - 1;
    a.draws({0.5, 0.5});
    CastSpell(e);
    EXPECT_EQ(e.spells.count, kSpellShotSlots);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 90);
    EXPECT_TRUE(a.random.queued.empty()); // the shot that fitted took its two draws

    e.lstWeapons.selected = 1; // a single shot into the full table
    CastSpell(e);
    EXPECT_EQ(e.spells.count, kSpellShotSlots);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 90); // spell 1 costs nothing
}

TEST(CastSpell, NothingWhilePausedOrWithoutSpells)
{
    Arena a;
    Engine& e = a.e();
    e.spellTypes[0].manaCost = 5;
    e.timPlay.enabled = false;
    CastSpell(e);
    EXPECT_EQ(e.spells.count, 0);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 100);

    e.timPlay.enabled = true;
    // A selection of -1 alone would still cast spell 0, so it is the lack of any spell that has to
    // stop this cast.
    e.spellTypeCount = 0;
    e.lstWeapons.items.clear();
    e.lstWeapons.selected = -1;
    CastSpell(e);
    EXPECT_EQ(e.spells.count, 0);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 100);
}

TEST(CastSpell, NoSelectionCastsSpellZero)
{
    Arena a;
    Engine& e = a.e();
    e.lstWeapons.selected = -1;
    CastSpell(e);
    ASSERT_EQ(e.spells.count, 1);
    EXPECT_EQ(e.spells[0].spellType, 0);
}

TEST(NextSpell, StepsWrapsAndNeedsTheTimer)
{
    Arena a;
    Engine& e = a.e();
    NextSpell(e);
    EXPECT_EQ(e.lstWeapons.selected, 1);
    EXPECT_EQ(e.play.magicPicture, 1);
    // With three items the steps go 0, 1, 2 and back to 0.
    NextSpell(e);
    NextSpell(e); // from the last item back to the first
    EXPECT_EQ(e.lstWeapons.selected, 0);
    EXPECT_EQ(e.play.magicPicture, 0);

    e.lstWeapons.selected = -1; // none selected: counts as item 0
    NextSpell(e);
    EXPECT_EQ(e.lstWeapons.selected, 1);

    e.timPlay.enabled = false;
    NextSpell(e);
    EXPECT_EQ(e.lstWeapons.selected, 1);

    e.timPlay.enabled = true;
    e.lstWeapons.items = {"(0) Spell0"};
    e.lstWeapons.selected = -1; // one item, none selected: item 0
    NextSpell(e);
    EXPECT_EQ(e.lstWeapons.selected, 0);

    e.lstWeapons.items.clear(); // empty list: nothing to select
    e.lstWeapons.selected = -1;
    NextSpell(e);
    EXPECT_EQ(e.lstWeapons.selected, -1);
}

} // namespace
} // namespace zb
