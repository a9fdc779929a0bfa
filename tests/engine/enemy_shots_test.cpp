// The enemy shots: adding one, and the pass with its strikes on the wizard, the shield and
// createwumkin.
#include <gtest/gtest.h>

#include <vector>

#include "arena.h"
#include "play/enemy_shots.h"

namespace zb {
namespace {

using test::Arena;

// The wizard is 10 x 10 at (45, 90); weapon pictures are 2 x 4; weapon speed 3.
constexpr int32_t kStrikeY = 84; // falls to 87: overlaps the wizard

TEST(MoveEnemyShots, FallsAndLeavesBelowTheField)
{
    Arena a;
    Engine& e = a.e();
    e.enemyWeaponTypes[1].speed = 0;
    a.enemyShot(0, 10, 92); // 95 + 4 = 99: still in
    a.enemyShot(1, 10, 10); // speed 0: stays for ever
    a.enemyShot(0, 20, -50);
    MoveEnemyShots(e);
    ASSERT_EQ(e.enemyShots.count, 3);
    EXPECT_EQ(e.enemyShots[0].y, 95);
    MoveEnemyShots(e); // 98 + 4 > 100: gone
    ASSERT_EQ(e.enemyShots.count, 2);
    EXPECT_EQ(e.enemyShots[0].y, 10);
    EXPECT_EQ(e.enemyShots[1].y, -44);
}

TEST(MoveEnemyShots, ShieldAbsorbsOrTheWizardIsHurt)
{
    struct Case {
        const char* name;
        bool shieldUp;
        double mana;
        int32_t health;
        double manaAfter;
        double score;
    };
    // Power 10, difficulty 5, armour 2: 5 health; hitScorePenalty 1: 10 score; shieldHitCost 2.
    const Case cases[] = {
        {"unshielded", false, 100, 95, 100, -10},
        {"absorbed at exactly power x 3", true, 30, 100, 10, 0},
        {"shield up but mana just below", true, 29.9, 95, 29.9, -10},
    };
    for (const Case& c : cases) {
        Arena a;
        Engine& e = a.e();
        e.wizard.armor = 2;
        e.wizard.shieldHitCost = 2;
        e.wizard.mana = c.mana;
        e.game.shieldUp = c.shieldUp;
        a.enemyShot(0, 48, kStrikeY);
        MoveEnemyShots(e);
        EXPECT_EQ(e.enemyShots.count, 0) << c.name;
        EXPECT_EQ(e.wizard.health, c.health) << c.name;
        EXPECT_DOUBLE_EQ(e.wizard.mana, c.manaAfter) << c.name;
        EXPECT_DOUBLE_EQ(e.game.score, c.score) << c.name;
        // Large explosion 6 x 6 (green) centred on the wizard: (47, 92).
        EXPECT_EQ(e.field.picBack.at(47, 93) == 0xFF00FF00u, c.health < 100) << c.name;
    }
}

TEST(MoveEnemyShots, TouchingIsNotStriking)
{
    Arena a;
    Engine& e = a.e();
    a.enemyShot(0, 43, kStrikeY); // right edge meets the wizard's left edge
    a.enemyShot(0, 55, kStrikeY); // starts at the wizard's right edge
    MoveEnemyShots(e);
    EXPECT_EQ(e.enemyShots.count, 2);
    EXPECT_EQ(e.wizard.health, 100);
}

TEST(MoveEnemyShots, HitThatKillsStopsThePass)
{
    Arena a;
    Engine& e = a.e();
    e.wizard.health = 10;
    a.enemyShot(1, 10, 10);       // slot 0: not visited after the kill
    a.enemyShot(0, 48, kStrikeY); // slot 1: kills
    a.enemyShot(1, 20, 98);       // slot 2: leaves the field first
    MoveEnemyShots(e);
    EXPECT_FALSE(e.game.running);
    EXPECT_EQ(e.wizard.health, 0);
    // The level end may draw the finished game's last frame, which moves every shot once more
    // (and takes the killing shot, which strikes again); the interrupted pass moves none.
    const int lastFrames = e.play.endingVisible ? 1 : 0;
    ASSERT_EQ(e.enemyShots.count, 2 - lastFrames);
    EXPECT_EQ(e.enemyShots[0].y, 10 + 3 * lastFrames);
    if (!lastFrames) {
        EXPECT_EQ(e.enemyShots[1].y, kStrikeY + 3);
    }
    EXPECT_DOUBLE_EQ(e.game.score, -10.0 * lastFrames); // no penalty from the interrupted pass
}

TEST(MoveEnemyShots, CreatewumkinPlacesAnEnemyAtTheShot)
{
    Arena a;
    Engine& e = a.e();
    EnemyWeaponType& w = e.enemyWeaponTypes[0];
    w.special = Special::CreateWumkin;
    w.createdType = 1; // health 30
    w.power = 0;       // costs nothing, still creates
    e.game.difficulty = 3;
    e.setup.wumkinTypes.checked = {true, false, false};
    a.enemy(0, 5, 0, 0);
    a.enemyShot(0, 48, kStrikeY);
    MoveEnemyShots(e);
    EXPECT_EQ(e.enemyShots.count, 0);
    ASSERT_EQ(e.enemyMax, 1);
    const Enemy& born = e.enemies[1];
    EXPECT_EQ(born.type, 1);
    EXPECT_EQ(born.health, 18); // 30 / 5 x 3
    EXPECT_EQ(born.direction, 1);
    EXPECT_EQ(born.x, 48);
    EXPECT_EQ(born.y, kStrikeY + 3);
    EXPECT_EQ(e.wizard.health, 100);
    EXPECT_EQ(e.field.picBack.at(47, 93), 0xFF00FF00u);
}

TEST(MoveEnemyShots, CreatewumkinIntoAFullTableHurtsAndLeavesTheShot)
{
    Arena a;
    Engine& e = a.e();
    e.enemyWeaponTypes[0].special = Special::CreateWumkin;
    while (e.enemyMax < kEnemySlots - 1)
        a.enemy(0, 5, 0, 0);
    a.enemyShot(1, 10, 10); // below: neither moved nor drawn
    a.enemyShot(0, 48, kStrikeY);
    MoveEnemyShots(e);
    EXPECT_EQ(e.wizard.health, 90);
    EXPECT_EQ(e.enemyMax, kEnemySlots - 1);
    ASSERT_EQ(e.enemyShots.count, 2);
    EXPECT_EQ(e.enemyShots[0].y, 10);
    EXPECT_EQ(e.enemyShots[1].y, kStrikeY + 3);
    EXPECT_EQ(e.field.picBack.at(10, 11), 0u);
    MoveEnemyShots(e); // strikes again while it still overlaps
    EXPECT_EQ(e.wizard.health, 80);
}

TEST(MoveEnemyShots, RemovalsKeepTheShiftDownOrder)
{
    Arena a;
    Engine& e = a.e();
    e.game.shieldUp = true; // hits are absorbed: removals without health loss
    e.wizard.mana = 1e9;
    e.wizard.maxMana = 1000000000;
    std::vector<EnemyShot> expected;
    for (int32_t k = 0; k < kEnemyShotSlots; ++k) {
        const int32_t x = k % 97;
        const int32_t y = (k % 5 == 0) ? 95 : (k % 3 == 0 ? kStrikeY : 20);
        a.enemyShot(0, x, y);
        const bool leaves = y == 95;
        const bool strikes = y == kStrikeY && x > 43 && x < 55;
        if (!leaves && !strikes)
            expected.push_back(EnemyShot{0, x, y + 3});
    }
    MoveEnemyShots(e);
    ASSERT_EQ(e.enemyShots.count, static_cast<int32_t>(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(e.enemyShots[k].x, expected[k].x) << k;
        ASSERT_EQ(e.enemyShots[k].y, expected[k].y) << k;
    }
}

TEST(AddEnemyShot, RefusedInAFullTableOrForAnUnknownWeapon)
{
    Arena a;
    Engine& e = a.e();
    EXPECT_TRUE(AddEnemyShot(e, 1, 5, 6));
    EXPECT_FALSE(AddEnemyShot(e, 2, 5, 6)); // two weapons loaded
    EXPECT_FALSE(AddEnemyShot(e, -1, 5, 6));
    ASSERT_EQ(e.enemyShots.count, 1);
    EXPECT_EQ(e.enemyShots[0].x, 5);
    e.enemyShots.count = kEnemyShotSlots;
    EXPECT_FALSE(AddEnemyShot(e, 0, 5, 6));
    EXPECT_EQ(e.enemyShots.count, kEnemyShotSlots);
}

} // namespace
} // namespace zb
