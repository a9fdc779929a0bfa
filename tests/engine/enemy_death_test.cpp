// An enemy hit by a spell: damage and resistance, explosions, the kill score, mommies and
// deathshoot, and the coin its removal may leave.
#include <gtest/gtest.h>

#include "arena.h"
#include "play/enemy_death.h"

namespace zb {
namespace {

using test::Arena;

// Enemy 0 of type 0 at (20, 30), 10 x 10; shot 0 of spell 0.
struct OneHit : Arena {
    // The enemy and the shot both sit in slot 0 of their tables, which is why the tests call
    // DamageEnemy(e, 0, 0). The spell does 10 damage unless a test changes it.
    OneHit(int32_t health = 50)
    {
        enemy(0, health, 20, 30);
        spell(0, 24, 34);
    }
};

TEST(DamageEnemy, ResistedHitTakesHalfRoundedToEven)
{
    struct Case {
        int32_t health, damage, healthAfter;
        double score;
    };
    // The rounding applies to the health that is left, not to the damage: 10 - 2.5 = 7.5 gives 8,
    // and 9 - 2.5 = 6.5 gives 6. The score takes the half unrounded, so both add 2.5.
    const Case cases[] = {{10, 5, 8, 2.5}, {9, 5, 6, 2.5}, {10, 3, 8, 1.5}};
    for (const Case& c : cases) {
        OneHit a(c.health);
        Engine& e = a.e();
        e.enemyTypes[0].element = "Fire";
        e.spellTypes[0].element = "fire"; // letter case counts: resisted
        e.spellTypes[0].damage = c.damage;
        EXPECT_FALSE(DamageEnemy(e, 0, 0));
        EXPECT_EQ(e.enemies[0].health, c.healthAfter) << c.health << "/" << c.damage;
        EXPECT_DOUBLE_EQ(e.game.score, c.score);
    }
}

// An empty element on either side means there is nothing to resist, so the full 10 comes off: 50
// becomes 40.
TEST(DamageEnemy, FullDamageWhenEitherElementIsEmptyOrTheyMatch)
{
    const char* pairs[][2] = {{"", "Ice"}, {"Ice", ""}, {"Ice", "Ice"}};
    for (auto& p : pairs) {
        OneHit a;
        Engine& e = a.e();
        e.enemyTypes[0].element = p[0];
        e.spellTypes[0].element = p[1];
        DamageEnemy(e, 0, 0);
        EXPECT_EQ(e.enemies[0].health, 40) << p[0] << "/" << p[1];
    }
}

// A resisted hit shows the small explosion even when it does no damage; an unresisted hit of zero
// damage draws nothing. The pixel at (22, 32) lies outside the small picture but inside the large
// one, so it would give a large explosion away.
TEST(DamageEnemy, ZeroDamageExplosions)
{
    for (bool resisted : {true, false}) {
        OneHit a;
        Engine& e = a.e();
        e.spellTypes[0].damage = 0;
        if (resisted) {
            e.enemyTypes[0].element = "Fire";
            e.spellTypes[0].element = "Ice";
        }
        EXPECT_FALSE(DamageEnemy(e, 0, 0));
        EXPECT_EQ(e.enemies[0].health, 50);
        // Small explosion 4 x 4 (blue) at (23, 33); large 6 x 6 (green) at (22, 32).
        EXPECT_EQ(e.field.picBack.at(23, 33), resisted ? 0xFF0000FFu : 0u);
        EXPECT_EQ(e.field.picBack.at(22, 32), 0u);
    }
}

TEST(DamageEnemy, DeathExplosionFromTheHitExplosionsTopLeftWithItsMaskAlways)
{
    OneHit a(5);
    Engine& e = a.e();
    e.game.noTransparency = true;
    // The back picture gets a colour of its own, so that a pixel nothing touched can be told from
    // one that a mask pass cleared to 0.
    std::fill(e.field.picBack.pixels.begin(), e.field.picBack.pixels.end(), 0xFF123456u);
    // Large explosion 5 x 5: 20 + 5 - 2.5 = 22.5 -> 22, 30 + 5 - 2.5 = 32.5 -> 32.
    e.sprites.picLargeExplBase = test::solid(5, 5, 0);
    e.sprites.picLargeExplMask = test::solid(5, 5, 0);
    // Death explosion 8 x 8: its base has a hole at (1, 1) that only the mask pass clears.
    e.sprites.picDeathExplBase.pixels[1 * 8 + 1] = 0;
    a.draws({0.99}); // coin roll 100
    EXPECT_TRUE(DamageEnemy(e, 0, 0));
    const Surface& back = e.field.picBack;
    // The death picture starts at (22, 32), the corner worked out for the 5 x 5 hit explosion.
    // Centred on its own 8 x 8 size it would start at 20 + 5 - 4 = 21, which the check at (21, 32)
    // rules out.
    EXPECT_EQ(back.at(22, 32), 0xFFFF0000u);
    EXPECT_EQ(back.at(29, 39), 0xFFFF0000u); // 8 wide from 22, not centred on its own size
    EXPECT_EQ(back.at(21, 32), 0xFF123456u);
    EXPECT_EQ(back.at(30, 39), 0xFF123456u);
    EXPECT_EQ(back.at(23, 33), 0u); // the mask pass ran despite noTransparency
    EXPECT_EQ(e.enemyMax, -1);
}

// Only the kill score is scaled, by difficulty / 5; the 10 points for the damage are not.
// Difficulty 5 gives 10 + 7 = 17, and difficulty 10 gives 10 + 14 = 24.
TEST(DamageEnemy, KillScoreScalesWithDifficulty)
{
    for (int16_t diff : {5, 10}) {
        OneHit a(10);
        Engine& e = a.e();
        e.game.difficulty = diff;
        e.enemyTypes[0].killScore = 7;
        a.draws({0.99});
        DamageEnemy(e, 0, 0);
        EXPECT_DOUBLE_EQ(e.game.score, 10 + 7.0 * diff / 5);
    }
}

TEST(DamageEnemy, MommyChildrenSpreadOverTheMotherWithUnscaledHealth)
{
    OneHit a(10);
    Engine& e = a.e();
    e.game.difficulty = 10;
    EnemyType& T = e.enemyTypes[0];
    T.special = Special::Mommy;
    T.childType = 2;
    T.childCount = 2;
    a.enemy(1, 99, 0, 0); // slot 1, shifts down when the mother leaves
    // Each child takes three draws, direction, x and y, and the last value is the mother's coin
    // roll. The position range is one more than the mother's size, so a child may start from 0 to
    // 10 pixels past her corner: x is Int(11 x 0.5 + 20) = 25 for the second child.
    a.draws({0.0, 0.0, 0.99, 0.99, 0.5, 0.25, 0.99});
    EXPECT_TRUE(DamageEnemy(e, 0, 0));
    // The children go into slots 2 and 3 before the mother leaves slot 0. Her removal then moves
    // everything down by one, so the other enemy is found in slot 0 and the children in 1 and 2.
    ASSERT_EQ(e.enemyMax, 2);
    EXPECT_EQ(e.enemies[0].type, 1);
    const Enemy& c1 = e.enemies[1];
    const Enemy& c2 = e.enemies[2];
    EXPECT_EQ(c1.type, 2);
    EXPECT_EQ(c1.health, 40); // not scaled by difficulty 10
    EXPECT_EQ(c1.direction, 1);
    EXPECT_EQ(c1.x, 20);
    EXPECT_EQ(c1.y, 40); // Int(11 x 0.99 + 30)
    EXPECT_EQ(c2.direction, 4);
    EXPECT_EQ(c2.x, 25);
    EXPECT_EQ(c2.y, 32);
}

TEST(DamageEnemy, MommyDyingIntoAFullTableStaysWithItsChildren)
{
    OneHit a(10);
    Engine& e = a.e();
    EnemyType& T = e.enemyTypes[0];
    T.special = Special::Mommy;
    T.childType = 1;
    T.childCount = 3;
    // With 101 any coin roll would leave a coin, so the empty coin table below proves that the
    // mother was never removed.
    T.moneyChance = 101;
    // This leaves exactly two free slots, 98 and 99, for three children. The third finds the table
    // full, and the death stops there: DamageEnemy returns false and the mother keeps her slot
    // with health 0.
    while (e.enemyMax < kEnemySlots - 3)
        a.enemy(2, 1, 80, 80);
    a.draws({0.1, 0.1, 0.1, 0.2, 0.2, 0.2, 0.7});
    EXPECT_FALSE(DamageEnemy(e, 0, 0));
    EXPECT_EQ(e.enemyMax, kEnemySlots - 1);
    EXPECT_EQ(e.enemies[0].health, 0);
    EXPECT_EQ(e.enemies[0].x, 20);
    EXPECT_EQ(e.enemies[99].type, 1);
    EXPECT_DOUBLE_EQ(e.game.score, 10); // damage only: no kill score
    EXPECT_EQ(e.coins.count, 0);
    EXPECT_EQ(a.random.queued.size(), 1u); // two children took three draws each; no coin roll
    EXPECT_EQ(e.field.picBack.at(24, 34), 0xFF00FF00u); // the hit explosion, no death one
}

TEST(DamageEnemy, DeathshootFiresOneShotCentredOnTheEnemy)
{
    struct Case {
        const char* name;
        int32_t weapon;
        int32_t shotsBefore;
        int32_t shotsAfter;
    };
    // Weapons 0 and 1 are loaded, so 2 is the first number past the end. In the two cases without
    // a new shot the enemy still dies, and DamageEnemy returns true.
    const Case cases[] = {
        {"fires", 1, 0, 1},
        {"weapon beyond the loaded rows: nothing", 2, 0, 0},
        {"full shot table: nothing", 1, kEnemyShotSlots, kEnemyShotSlots},
    };
    for (const Case& c : cases) {
        OneHit a(10);
        Engine& e = a.e();
        e.enemyTypes[0].special = Special::DeathShoot;
        e.enemyTypes[0].deathShotWeapon = c.weapon;
        e.sprites.imlWumWeap[1] = test::solid(3, 4);
        e.enemyShots.count = c.shotsBefore;
        a.draws({0.99});
        EXPECT_TRUE(DamageEnemy(e, 0, 0)) << c.name;
        ASSERT_EQ(e.enemyShots.count, c.shotsAfter) << c.name;
        if (c.shotsAfter == 1) {
            EXPECT_EQ(e.enemyShots[0].weaponType, 1);
            EXPECT_EQ(e.enemyShots[0].x, 24); // 20 + 5 - 1.5 = 23.5 -> 24
            EXPECT_EQ(e.enemyShots[0].y, 33);
        }
    }
}

TEST(RemoveEnemy, CoinRollAgainstTheMoneyChance)
{
    struct Case {
        int16_t chance;
        double draw;
        bool coin;
    };
    // The roll is Int(100 x draw) + 1, and a coin is left only when it is below the chance, not
    // equal to it. Draw 0.0 rolls 1, which fails against 1 and passes against 2; 0.99 rolls 100,
    // which needs 101; 0.985 rolls 99 and passes against 100.
    const Case cases[] = {
        {0, 0.0, false},    {1, 0.0, false},    {2, 0.0, true},
        {100, 0.99, false}, {100, 0.985, true}, {101, 0.99, true},
    };
    for (const Case& c : cases) {
        Arena a;
        Engine& e = a.e();
        e.enemyTypes[0].moneyChance = c.chance;
        e.sprites.picMoney = test::solid(3, 3);
        a.enemy(0, 1, 21, 31);
        // The second enemy has another type and place, so the test can see it move down into slot
        // 0 and can tell that the coin is placed by the removed enemy's position, not by that of
        // the one now in its slot.
        a.enemy(1, 1, 60, 60);
        a.draws({c.draw});
        RemoveEnemy(e, 0);
        EXPECT_EQ(e.enemyMax, 0);
        EXPECT_EQ(e.enemies[0].type, 1);
        ASSERT_EQ(e.coins.count, c.coin ? 1 : 0) << c.chance << " " << c.draw;
        if (c.coin) {
            EXPECT_EQ(e.coins[0].x, 24); // 21 + 5 - 1.5 = 24.5 -> 24
            EXPECT_EQ(e.coins[0].y, 34);
        }
    }
}

TEST(RemoveEnemy, FullCoinTableTakesNoCoin)
{
    Arena a;
    Engine& e = a.e();
    // A chance of 101 beats every roll, so only the full table can keep the coin away. The enemy
    // is removed all the same.
    e.enemyTypes[0].moneyChance = 101;
    a.enemy(0, 1, 21, 31);
    e.coins.count = kCoinSlots;
    RemoveEnemy(e, 0);
    EXPECT_EQ(e.coins.count, kCoinSlots);
    EXPECT_EQ(e.enemyMax, -1);
}

} // namespace
} // namespace zb
