// Spawning a level's enemies, and the enemy pass: edges, turns, fire and the emptied field.
#include <gtest/gtest.h>

#include "arena.h"
#include "play/enemies.h"

namespace zb {
namespace {

using test::Arena;
using test::solid;

// The queued values are handed out one by one, so the test pins the order of the draws as well as
// their results: type, direction, x, y. A type that is not checked is drawn again, which is why
// enemy 0 takes five values and enemy 1 only four.
TEST(EnemySpawn, DrawsTypeDirectionXAndYInOrder)
{
    Arena a;
    Engine& e = a.e();
    e.setup.wumkinTypes.checked = {false, true, false};
    e.setup.wumkinLevels.value = 2;
    e.game.difficulty = 3;
    // Enemy 0: type draws 0.0 (type 0, unchecked), 0.5 (type 1); direction 0.99 -> 4;
    // x 0.0 -> 1; y 0.999 -> Int(98 x 0.999 + 1) = 98.
    // Enemy 1: type 0.4 -> 1; direction 0.0 -> 1; x 0.5 -> 50; y 0.25 -> 25.
    a.draws({0.0, 0.5, 0.99, 0.0, 0.999, 0.4, 0.0, 0.5, 0.25});
    SpawnEnemies(e);
    // enemyMax is the index of the last enemy in use, not a count: two enemies give 1, and an
    // empty field gives -1.
    ASSERT_EQ(e.enemyMax, 1);
    const Enemy& first = e.enemies[0];
    EXPECT_EQ(first.type, 1);
    EXPECT_EQ(first.direction, 4);
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(first.y, 98);
    EXPECT_EQ(first.health, 18) << "30 / 5 x 3";
    const Enemy& second = e.enemies[1];
    EXPECT_EQ(second.type, 1);
    EXPECT_EQ(second.direction, 1);
    EXPECT_EQ(second.x, 50);
    EXPECT_EQ(second.y, 25);
    // The nine values are exactly what two enemies need; one left over would mean that a draw was
    // skipped.
    EXPECT_TRUE(a.random.queued.empty());
}

TEST(EnemySpawn, HealthScalesByDifficultyRoundingHalfToEvenButNotForAddedEnemies)
{
    struct Case {
        int typeHealth, difficulty, spawned;
    };
    // Spawned health is typeHealth / 5 x difficulty, rounded to the nearest whole number, so a
    // weak type at a low difficulty can start with 0. Difficulty 5 leaves the health as it is, and
    // 25 multiplies it by five: 5 becomes 25.
    const Case cases[] = {{1, 2, 0}, {1, 3, 1},   {5, 1, 1}, {25, 1, 5},
                          {3, 5, 3}, {5, 25, 25}, {10, 1, 2}};
    // 1/5 x 2 = 0.4 -> 0; 1/5 x 3 = 0.6 -> 1; 5/5 x 1 = 1; 25/5 = 5; neutral 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typeHealth << " at " << c.difficulty);
        Arena a;
        Engine& e = a.e();
        e.enemyTypes[0].health = c.typeHealth;
        e.setup.wumkinTypes.checked = {true, false, false};
        e.setup.wumkinLevels.value = 1;
        e.game.difficulty = static_cast<int16_t>(c.difficulty);
        SpawnEnemies(e);
        EXPECT_EQ(e.enemies[0].health, c.spawned);
        // AddEnemy puts its enemy in the next slot, here 1, with the type's own health. With only
        // type 0 checked, the type drawn must be the row whose health was set above.
        AddEnemy(e);
        EXPECT_EQ(e.enemies[1].health, c.typeHealth);
    }
}

TEST(EnemySpawn, FullTableAndNoCheckedType)
{
    Arena a;
    Engine& e = a.e();
    e.setup.wumkinLevels.value = 100;
    SpawnEnemies(e);
    EXPECT_EQ(e.enemyMax, 99);
    // This has to be a copy: a reference into the table would compare slot 99 with itself and hide
    // an overwrite.
    const Enemy last = e.enemies[99];
    AddEnemy(e);
    EXPECT_EQ(e.enemyMax, 99);
    EXPECT_EQ(e.enemies[99].x, last.x);

    // No checked type among the loaded rows: nothing is drawn (the loop would never end).
    e.setup.wumkinTypes.checked = {false, false, false, true};
    // The index is set by hand, so that an unchanged 3 shows AddEnemy giving up and the -1 below
    // shows SpawnEnemies clearing the old enemies even when it can place none.
    e.enemyMax = 3;
    AddEnemy(e);
    EXPECT_EQ(e.enemyMax, 3);
    SpawnEnemies(e);
    EXPECT_EQ(e.enemyMax, -1);
}

// One enemy of type 0 (10 x 10 picture) on the 100 x 100 field with a 10-high wizard.
struct OneEnemy : Arena {
    // The direction is written last, into the slot that enemy() has just filled. The default turn
    // range is 0, and a test that must rule out a turn passes 1000 or sets it itself.
    OneEnemy(int x, int y, int direction, int turnRange = 0, int speed = 2)
    {
        Engine& g = e();
        g.enemyTypes[0].turnRange = turnRange;
        g.enemyTypes[0].speed = speed;
        enemy(0, 10, x, y);
        g.enemies[0].direction = direction;
    }
};

TEST(EnemyMove, EdgeRulesInOrderEachOverridingTheLast)
{
    struct Case {
        const char* name;
        int x, y, direction, ex, ey, edir;
    };
    // Directions are 1 up, 2 right, 3 down, 4 left, and the step is taken after the rules, so ex
    // and ey already show the new heading at speed 2. At (0, 0) the left edge asks for 2 and the
    // top edge then for 3, so the enemy goes down to y 2. At (90, 95) the right edge asks for 4,
    // but the lower limit of 80 comes later and gives 1, so y becomes 93.
    const Case cases[] = {
        {"free: keeps heading", 40, 40, 3, 40, 42, 3},
        {"left edge turns right", 0, 40, 4, 2, 40, 2},
        {"right edge turns left", 90, 40, 2, 88, 40, 4},
        {"top edge turns down, over the side rules", 0, 0, 1, 0, 2, 3},
        {"lower limit 100 - 10 - 10 turns up", 40, 80, 3, 40, 78, 1},
        {"spawned below the limit is turned up at once", 90, 95, 2, 90, 93, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneEnemy a(c.x, c.y, c.direction);
        Engine& e = a.e();
        e.enemyTypes[0].turnRange = 1000;
        a.draws({0.5, 0.99}); // turn roll 501: no turn; no fire
        MoveEnemies(e);
        EXPECT_EQ(e.enemies[0].x, c.ex);
        EXPECT_EQ(e.enemies[0].y, c.ey);
        EXPECT_EQ(e.enemies[0].direction, c.edir);
    }
}

// The roll is Int(range x draw + 1), and a result from 1 to 4 becomes the new direction; a higher
// one keeps the old heading. The second value in each queue is for the fire roll and is high
// enough that no shot is fired.
TEST(EnemyMove, TurnRollsAndNarrowField)
{
    {
        OneEnemy a(40, 40, 2, 1);
        a.draws({0.7, 0.99});
        MoveEnemies(a.e());
        EXPECT_EQ(a.e().enemies[0].direction, 1) << "turn range 1 always heads up";
        EXPECT_EQ(a.e().enemies[0].y, 38);
    }
    {
        OneEnemy a(40, 40, 1, 4);
        a.draws({0.5, 0.99}); // Int(4 x 0.5 + 1) = 3
        MoveEnemies(a.e());
        EXPECT_EQ(a.e().enemies[0].direction, 3);
    }
    {
        OneEnemy a(40, 40, 1, 100);
        a.draws({0.05, 0.99}); // Int(100 x 0.05 + 1) = 6: no turn
        MoveEnemies(a.e());
        EXPECT_EQ(a.e().enemies[0].direction, 1);
    }
    {
        // At x 3 the 10 wide enemy reaches 13, past the field's width of 8, so it ends up heading
        // left although it started to the right.
        OneEnemy a(3, 40, 2, 1000);
        a.e().field.picBack = Surface(8, 100); // narrower than the enemy: rules 1 and 2 hold
        a.draws({0.5, 0.99});
        MoveEnemies(a.e());
        EXPECT_EQ(a.e().enemies[0].direction, 4);
    }
}

TEST(EnemyMove, FireRollAndTheCentredShot)
{
    struct Case {
        int chance;
        double roll;
        bool fires;
    };
    // f = Int(500 x r) + 1.
    const Case cases[] = {{0, 0.0, false},    {1, 0.0, true},    {1, 0.002, false},
                          {250, 0.498, true}, {250, 0.5, false}, {500, 0.9999, true},
                          {900, 0.9999, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chance << " / " << c.roll);
        OneEnemy a(40, 40, 2, 1000, 3);
        Engine& e = a.e();
        e.enemyTypes[0].fireChance = c.chance;
        e.enemyTypes[0].weaponType = 1;
        // The odd sides put the shot's corner on a half in both directions, so the test also pins
        // the rounding to even.
        e.sprites.imlWumWeap[1] = solid(3, 5);
        a.draws({0.5, c.roll});
        MoveEnemies(e);
        ASSERT_EQ(e.enemyShots.count, c.fires ? 1 : 0);
        if (c.fires) {
            // From the position after the move: 43 + 5 - 1.5 = 46.5 -> 46; 40 + 5 - 2.5 = 42.5 -> 42.
            EXPECT_EQ(e.enemyShots[0].weaponType, 1);
            EXPECT_EQ(e.enemyShots[0].x, 46);
            EXPECT_EQ(e.enemyShots[0].y, 42);
        }
    }
}

TEST(EnemyMove, AFullShotTableOrAnUnloadedWeaponGivesNoShot)
{
    OneEnemy a(40, 40, 2, 1000);
    Engine& e = a.e();
    // At 500 the enemy fires whatever is drawn, so a missing shot can only come from the full
    // table or the weapon number.
    e.enemyTypes[0].fireChance = 500;
    e.enemyShots.count = kEnemyShotSlots;
    MoveEnemies(e);
    EXPECT_EQ(e.enemyShots.count, kEnemyShotSlots);
    e.enemyShots.count = 0;
    e.enemyTypes[0].weaponType = 7; // two weapons loaded
    MoveEnemies(e);
    EXPECT_EQ(e.enemyShots.count, 0);
}

// Heading down at speed 5 takes the picture from y 40 to 45, so it covers rows 45 to 54. The
// untouched pixel at (40, 44) shows that it was not drawn at the old place.
TEST(EnemyMove, DrawsEachEnemyAtItsNewPosition)
{
    OneEnemy a(40, 40, 3, 1000, 5);
    Engine& e = a.e();
    e.sprites.imlWumkin[0] = solid(10, 10, 0xFF112233u);
    MoveEnemies(e);
    EXPECT_EQ(e.field.picBack.at(40, 45), 0xFF112233u);
    EXPECT_EQ(e.field.picBack.at(49, 54), 0xFF112233u);
    EXPECT_EQ(e.field.picBack.at(40, 44), 0u);
}

TEST(EnemyMove, AnEmptyFieldWinsTheLevelExceptInTheFinalFrame)
{
    Arena a;
    Engine& e = a.e();
    e.timPlay.enabled = true;
    // The final frame has to come first: the pass after it ends the game, and running could no
    // longer tell the two apart.
    e.finalFrame = true;
    MoveEnemies(e);
    EXPECT_TRUE(e.game.running) << "nothing ends in the final frame";
    e.finalFrame = false;
    MoveEnemies(e);
    EXPECT_FALSE(e.game.running) << "no increments: the game ends";
    EXPECT_EQ(e.play.endingText, "You Are Victorious!");
}

} // namespace
} // namespace zb
