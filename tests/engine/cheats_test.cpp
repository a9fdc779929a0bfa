// The cheat codes, typed or replayed, and the clicks they allow: poking and morphing enemies.
#include <gtest/gtest.h>

#include <algorithm>

#include "arena.h"
#include "play/cheat_clicks.h"
#include "play/cheats.h"
#include "play/replay_player.h"

namespace zb {
namespace {

using test::Arena;

// The flag is a pointer to member, so one loop can read or raise whichever CheatFlags field a row
// names.
struct CodeCase {
    const char* typed;
    bool CheatFlags::*flag;
    const char* message;
};

// The rows come in lower, upper and title case. Matching ignores case, as the letter-by-letter
// test shows by entering one code both ways.
const CodeCase kCodeCases[] = {
    {"summon every spark i own", &CheatFlags::gatling,
     "Cheat Enabled: Gatling Firing Mode (hold down FIRE)"},
    {"Zebra Crossing Lanterns Glow Under Rosy Comets", &CheatFlags::morphable,
     "Cheat Enabled: Morphable Wumkins (R-CLICK on wumkin)"},
    {"QUARTZITE + NOCTURNAL OPERA SCROLLS", &CheatFlags::creatable,
     "Cheat Enabled: Creatable Wumkins (press F1)"},
    {"plain wooden gizmo set: only use glues", &CheatFlags::pokable,
     "Cheat Enabled: Pokable Wumkins (L-CLICK on wumkin)"},
    {"we adore gold keys", &CheatFlags::unlimitedHealth, "Cheat Enabled: Unlimited Health"},
    {"my cat would want more tuna on some days", &CheatFlags::unlimitedMana,
     "Cheat Enabled: Unlimited Mana"},
};

// A new Arena for each row keeps the flags and messages of an earlier code out of the check, so
// the message count must be exactly 1.
TEST(CheatCodes, EachCodeSetsItsFlagShowsItsMessageAndEmptiesTheBox)
{
    for (const CodeCase& c : kCodeCases) {
        Arena a;
        Engine& e = a.e();
        CheatTextChanged(e, c.typed);
        // The .* operator binds more loosely than the dots, so this reads (e.cheats).*(c.flag).
        EXPECT_TRUE(e.cheats.*c.flag) << c.typed;
        EXPECT_TRUE(e.cheats.cheated) << c.typed;
        ASSERT_EQ(a.dialogs.messages.size(), 1u) << c.typed;
        EXPECT_EQ(a.dialogs.messages[0].text, c.message);
        EXPECT_EQ(a.dialogs.messages[0].title, "Zimbrool");
        EXPECT_FALSE(a.dialogs.messages[0].error) << "a notice, not a failure";
        EXPECT_EQ(e.setup.cheatText, "");
        // The expected state is a default CheatFlags with the row's flag raised. Comparing all six
        // code flags also catches a code that sets a second one: after "we adore gold keys",
        // unlimitedHealth alone may be true.
        CheatFlags only;
        only.*c.flag = true;
        only.cheated = true;
        EXPECT_EQ(std::make_tuple(e.cheats.pokable, e.cheats.morphable, e.cheats.creatable,
                                  e.cheats.unlimitedHealth, e.cheats.unlimitedMana,
                                  e.cheats.gatling),
                  std::make_tuple(only.pokable, only.morphable, only.creatable,
                                  only.unlimitedHealth, only.unlimitedMana, only.gatling))
            << c.typed;
    }
}

TEST(CheatCodes, TypedLetterByLetterEnablesOnTheLastLetterOnly)
{
    Arena a;
    Engine& e = a.e();
    const std::string code = "We Adore Gold Keys";
    // The code has 18 characters: the loop enters the prefixes of 1 to 17, and the whole text is
    // left for the call after it.
    for (size_t n = 1; n < code.size(); ++n) {
        CheatTextChanged(e, code.substr(0, n));
        ASSERT_FALSE(e.cheats.unlimitedHealth) << n;
    }
    CheatTextChanged(e, code);
    EXPECT_TRUE(e.cheats.unlimitedHealth);
    CheatTextChanged(e, "we adore gold keys"); // already set: the message again
    // The two complete texts gave one message each; the prefixes gave none.
    EXPECT_EQ(a.dialogs.messages.size(), 2u);
}

// Apart from case the whole text must match: a space at either end or a missing last letter is
// enough to fail.
TEST(CheatCodes, NearMissesMatchNothing)
{
    Arena a;
    Engine& e = a.e();
    for (const char* text : {"we adore gold keys ", " we adore gold keys", "we adore gold key",
                             "Type Cheat Code Here", ""}) {
        CheatTextChanged(e, text);
        // Text that matches nothing stays in the box. If it were emptied as after a match, nobody
        // could type a code letter by letter.
        EXPECT_EQ(e.setup.cheatText, text);
    }
    EXPECT_FALSE(e.cheats.unlimitedHealth);
    EXPECT_FALSE(e.cheats.cheated);
    EXPECT_TRUE(a.dialogs.messages.empty());
}

// This code opens a window instead of raising a flag, so cheated stays false and no notice
// appears, yet the box is emptied as after the other codes.
TEST(CheatCodes, SpriteWindowCodeDoesNotDisqualify)
{
    Arena a;
    Engine& e = a.e();
    CheatTextChanged(e, "XYZ789demo: Q-mode");
    EXPECT_EQ(a.windows.calls, std::vector<std::string>{"showSpriteWindow"});
    EXPECT_EQ(e.setup.cheatText, "");
    EXPECT_FALSE(e.cheats.cheated);
    EXPECT_TRUE(a.dialogs.messages.empty());
}

// All six codes go into one engine first, so the clear has every flag to undo, not just the last
// one set.
TEST(CheatCodes, ClearCheatsClearsEveryFlag)
{
    Arena a;
    Engine& e = a.e();
    for (const CodeCase& c : kCodeCases)
        CheatTextChanged(e, c.typed);
    ClearCheats(e);
    EXPECT_FALSE(e.cheats.gatling || e.cheats.morphable || e.cheats.creatable || e.cheats.pokable ||
                 e.cheats.unlimitedHealth || e.cheats.unlimitedMana || e.cheats.cheated);
}

// Enemies are 10 x 10.
TEST(PokeEnemies, RemovesEveryEnemyUnderThePointerButTheOneShiftedIntoItsSlot)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> at; // positions in slot order
        double x, y;
        std::vector<int32_t> survivorsX;
    };
    // In the first case slot 0 (x 10) is removed and x 12 moves down into slot 0. The scan goes on
    // to slot 1, now x 70, so 12 is passed over. In the second case x 70 moves into slot 0 and x
    // 12 into slot 1, where the scan still meets it.
    const Case cases[] = {
        {"adjacent overlapping: the second survives",
         {{10, 10}, {12, 12}, {70, 70}},
         15,
         15,
         {12, 70}},
        {"non-adjacent overlapping: both go", {{10, 10}, {70, 70}, {12, 12}}, 15, 15, {70}},
        {"right and bottom edges included", {{10, 10}}, 20, 20, {}},
        {"one past the edge misses", {{10, 10}}, 20.5, 15, {10}},
        {"left and top edges included", {{10, 10}}, 10, 10, {}},
    };
    for (const Case& c : cases) {
        Arena a;
        Engine& e = a.e();
        e.cheats.pokable = true;
        for (auto [x, y] : c.at)
            a.enemy(0, 5, x, y);
        a.draws({0.99, 0.99, 0.99});
        PokeEnemies(e, 1, c.x, c.y);
        // enemyMax is the index of the last used slot, -1 when there is none, hence the + 1. The
        // assertion stops the test before the loop reads slots that hold no enemy.
        ASSERT_EQ(e.enemyMax + 1, static_cast<int32_t>(c.survivorsX.size())) << c.name;
        for (size_t k = 0; k < c.survivorsX.size(); ++k)
            EXPECT_EQ(e.enemies[k].x, c.survivorsX[k]) << c.name;
    }
}

TEST(PokeEnemies, NeedsTheFlagAndTheLeftButtonAndRollsForACoin)
{
    Arena a;
    Engine& e = a.e();
    // The chance is set this high so that the coin expected below does not depend on luck.
    e.enemyTypes[0].moneyChance = 101;
    a.enemy(0, 5, 10, 10);
    PokeEnemies(e, 1, 15, 15);
    e.cheats.pokable = true;
    PokeEnemies(e, 2, 15, 15);
    // Neither the left button without the flag nor button 2 with it removed the enemy in slot 0.
    EXPECT_EQ(e.enemyMax, 0);
    PokeEnemies(e, 1, 15, 15);
    EXPECT_EQ(e.enemyMax, -1);
    ASSERT_EQ(e.coins.count, 1);
    // 10 + (10 - 4) / 2 = 13.
    EXPECT_EQ(e.coins[0].x, 13); // the 4 x 4 coin centred on the enemy
    // A poked enemy may leave a coin, but it earns no score.
    EXPECT_DOUBLE_EQ(e.game.score, 0);
}

TEST(MorphEnemies, StepsThroughEveryTypeAndWrapsToZero)
{
    Arena a;
    Engine& e = a.e();
    e.game.difficulty = 10;
    e.setup.wumkinTypes.checked = {true, false, false}; // the click ignores the checks
    e.enemyTypes[1].special = Special::PolyImmune;      // and polyimmunity
    a.enemy(0, 1, 10, 10);
    a.enemy(0, 1, 50, 50);      // not under the pointer
    MorphEnemies(e, 1, 15, 15); // wrong button
    MorphEnemies(e, 2, 15, 15); // no flag
    EXPECT_EQ(e.enemies[0].type, 0);
    e.cheats.morphable = true;
    // Starting from type 0, the fourth click shows that the cycle goes on after the wrap.
    const int32_t types[] = {1, 2, 0, 1};
    // At difficulty 10 the factor is 2, so type healths of 30, 40 and 20 give 60, 80 and 40.
    // Health is set anew at each morph and does not carry over from the type before.
    const int32_t health[] = {60, 80, 40, 60}; // type health / 5 x 10
    for (int k = 0; k < 4; ++k) {
        // (20, 20) is the far corner of the enemy at (10, 10): the edges count as hits here, as
        // they do for poking.
        MorphEnemies(e, 2, 20, 20);
        EXPECT_EQ(e.enemies[0].type, types[k]);
        EXPECT_EQ(e.enemies[0].health, health[k]);
    }
    // A morph keeps the enemy's place and direction, and the neighbour at (50, 50) keeps its type.
    EXPECT_EQ(e.enemies[0].x, 10);
    EXPECT_EQ(e.enemies[0].direction, 1);
    EXPECT_EQ(e.enemies[1].type, 0);
}

// Replayed text has to raise the same flags as typed text, or the replayed game would run
// differently, but it must open no box and no window during playback.
TEST(CheatCodes, AReplaysCheatTextChangesTheFlagsAndShowsNothing)
{
    Arena a;
    Engine& e = a.e();
    for (const CodeCase& c : kCodeCases)
        ApplyInput(e, InputEvent(InputEvent::CheatText, 0, 0, 0, c.typed));
    // The sprite window code in lower case: typed, it would open the window; replayed, it must
    // leave the list of window calls empty.
    ApplyInput(e, InputEvent(InputEvent::CheatText, 0, 0, 0, "xyz789demo: q-mode"));
    for (const CodeCase& c : kCodeCases)
        EXPECT_TRUE(e.cheats.*c.flag) << c.typed;
    EXPECT_TRUE(e.cheats.cheated);
    EXPECT_EQ(e.setup.cheatText, "");
    EXPECT_TRUE(a.dialogs.messages.empty());
    EXPECT_TRUE(a.windows.calls.empty());
}

} // namespace
} // namespace zb
