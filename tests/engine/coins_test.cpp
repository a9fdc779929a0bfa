// The coins: adding one, the coin pass and the weighted reward of a caught coin.
#include <gtest/gtest.h>

#include "arena.h"
#include "play/coins.h"

namespace zb {
namespace {

using test::Arena;

// The wizard is 10 x 10 at (45, 90); coins are 4 x 4.
constexpr int16_t kCatchY = 86; // overlaps the wizard after a fall of 1

// Puts coins into a small arena, queues the random draws they will use, runs the coin functions
// and reads the result from the engine's state and from the pixels of the back picture. The
// constructor gives four rewards a weight of 5 in a total of 20 and each reward its own amount, so
// the field that changed tells which reward was rolled. Draws have to be queued before the call
// that uses them, since PickUpCoin takes one for its roll and MoveCoins one for each coin it
// catches.
struct CoinArena : Arena {
    CoinArena()
    {
        MoneyConfig& m = e().money;
        m.fallSpeed = 1;
        m.coinScore = 10;
        m.totalWeight = 20;
        m.spellWeight = m.healthWeight = m.regenWeight = m.armorWeight = 5;
        m.healthAmount = 7;
        m.regenAmount = 0.5;
        m.armorAmount = 0.25;
        m.manaAmount = 9;
        e().wizard.health = 50;
        e().wizard.mana = 50;
        e().spellsAvailable = 1;
        e().lstWeapons.items = {"(0) Spell0"};
    }
};

TEST(PickUpCoin, RollsAgainstTheCumulativeWeights)
{
    // Weights 5, 5, 5, 5, 0 of 20: rolls 1-5 spell, 6-10 health, 11-15 regen, 16-20 armour.
    struct Case {
        double draw; // roll = Int(20 x draw + 1)
        int32_t group;
    };
    // The draws sit on both sides of each boundary: 20 x 0.2 + 1 = 5 is the last spell roll, 20 x
    // 0.25 + 1 = 6 the first health roll. The last one, 20 x 0.99 + 1 = 20.8, is cut to 20 and
    // stays within the total.
    const Case cases[] = {{0.0, 1}, {0.2, 1}, {0.25, 2}, {0.45, 2},
                          {0.5, 3}, {0.7, 3}, {0.75, 4}, {0.99, 4}};
    for (const Case& c : cases) {
        // A new arena for each case, because a reward changes health, armour or the spell list and
        // would spoil the next case's starting values.
        CoinArena a;
        Engine& e = a.e();
        a.coin(50, 50);
        a.draws({c.draw});
        PickUpCoin(e, 0);
        EXPECT_EQ(e.coins.count, 0);
        EXPECT_DOUBLE_EQ(e.game.score, 10);
        EXPECT_EQ(e.spellsAvailable, c.group == 1 ? 2 : 1) << c.draw;
        EXPECT_EQ(e.lstWeapons.items.size(), c.group == 1 ? 2u : 1u) << c.draw;
        EXPECT_EQ(e.wizard.health, c.group == 2 ? 57 : 50) << c.draw;
        EXPECT_DOUBLE_EQ(e.wizard.manaRegen, c.group == 3 ? 0.5 : 0) << c.draw;
        EXPECT_DOUBLE_EQ(e.wizard.armor, c.group == 4 ? 1.25 : 1) << c.draw;
        // Icon k is (5 + k) wide, its mask (3 + k) high: centred from those two sizes.
        const int k = c.group;
        // nearbyint rounds a half to the even number in the default rounding mode. For k = 2 the
        // icon is 7 wide and its mask 5 high, so x = 50 - 3.5 = 46.5 becomes 46 and y = 95 - 2.5 =
        // 92.5 becomes 92.
        const int x = static_cast<int>(std::nearbyint(45 + 5 - (5 + k) / 2.0));
        const int y = static_cast<int>(std::nearbyint(90 + 5 - (3 + k) / 2.0));
        EXPECT_EQ(e.field.picBack.at(x, y), 0xFFFFFFFFu) << c.draw;
        // The blank pixels to the left and above pin the icon's top left corner; an icon drawn one
        // pixel too early on either axis would fail here.
        EXPECT_EQ(e.field.picBack.at(x - 1, y), 0u) << c.draw;
        EXPECT_EQ(e.field.picBack.at(x, y - 1), 0u) << c.draw;
    }
}

TEST(PickUpCoin, NoRewardNoIcon)
{
    struct Case {
        const char* name;
        int16_t total;
        int32_t spellsAvailable;
        double draw;
    };
    const Case cases[] = {
        {"roll above the sum of the weights", 30, 1, 0.9}, // 28 > 20
        {"new spell with every spell available", 20, 3, 0.0},
    };
    for (const Case& c : cases) {
        CoinArena a;
        Engine& e = a.e();
        e.money.totalWeight = c.total;
        e.spellsAvailable = c.spellsAvailable;
        a.coin(50, 50);
        a.draws({c.draw});
        PickUpCoin(e, 0);
        // The coin's score is paid even when the roll gives no reward.
        EXPECT_DOUBLE_EQ(e.game.score, 10) << c.name;
        EXPECT_EQ(e.spellsAvailable, c.spellsAvailable) << c.name;
        EXPECT_EQ(e.coins.count, 0) << c.name;
        EXPECT_TRUE(std::all_of(e.field.picBack.pixels.begin(), e.field.picBack.pixels.end(),
                                [](uint32_t p) { return p == 0; }))
            << c.name;
    }
}

TEST(PickUpCoin, ManaRewardWhileFullStillShowsTheIcon)
{
    CoinArena a;
    Engine& e = a.e();
    MoneyConfig& m = e.money;
    // With every other weight at 0 and mana holding all 20, each roll from 1 to 20 lands on mana;
    // the draw of 0.5 gives roll 11.
    m.spellWeight = m.healthWeight = m.regenWeight = m.armorWeight = 0;
    m.manaWeight = 20;
    e.wizard.mana = e.wizard.maxMana;
    a.coin(50, 50);
    a.draws({0.5});
    PickUpCoin(e, 0);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 100);
    EXPECT_EQ(e.field.picBack.at(45, 91), 0xFFFFFFFFu); // icon 5: 10 x 8 at (45, 91)
}

TEST(MoveCoins, TwoCoinsCaughtOnOneFrameEachRollTheirOwn)
{
    CoinArena a;
    Engine& e = a.e();
    a.coin(46, kCatchY);
    a.coin(20, 20);
    a.coin(50, kCatchY);
    // The rolls are 20 x 0.3 + 1 = 7, in the health range 6 to 10, and 20 x 0.6 + 1 = 13, in the
    // regen range 11 to 15.
    a.draws({0.3, 0.6}); // slot 2 first: health, then slot 0: regen
    MoveCoins(e);
    ASSERT_EQ(e.coins.count, 1);
    // The coin that was not caught moves down from slot 1 to slot 0 and still falls exactly once,
    // from 20 to 21.
    EXPECT_EQ(e.coins[0].y, 21);
    EXPECT_DOUBLE_EQ(e.game.score, 20);
    EXPECT_EQ(e.wizard.health, 57);
    EXPECT_DOUBLE_EQ(e.wizard.manaRegen, 0.5);
}

TEST(MoveCoins, FallHangAndLeave)
{
    CoinArena a;
    Engine& e = a.e();
    a.coin(10, 96); // 97 + 4 > 100: leaves
    a.coin(10, 10);
    MoveCoins(e);
    ASSERT_EQ(e.coins.count, 1);
    EXPECT_EQ(e.coins[0].y, 11);
    EXPECT_EQ(e.field.picBack.at(10, 11), 0xFFFFFF00u);

    e.money.fallSpeed = 0; // hangs
    MoveCoins(e);
    EXPECT_EQ(e.coins[0].y, 11);

    e.money.fallSpeed = -30000; // rising beyond 16 bits: gone for good
    MoveCoins(e);
    // 11 - 30000 = -29989 still fits in 16 bits, so the coin keeps its slot although it is far
    // above the field. The next step would reach -59989, below -32768, and removes it.
    EXPECT_EQ(e.coins[0].y, -29989);
    MoveCoins(e);
    EXPECT_EQ(e.coins.count, 0);
}

TEST(MoveCoins, RemovalsKeepTheShiftDownOrder)
{
    CoinArena a;
    Engine& e = a.e();
    std::vector<int16_t> expectedX;
    for (int16_t k = 0; k < kCoinSlots; ++k) {
        // Every third coin starts at 97 and leaves, since 98 + 4 is past 100. The others at 20 are
        // far from the wizard, so none is caught and no draws need to be queued.
        const int16_t y = k % 3 == 0 ? 97 : 20;
        a.coin(k % 90, y);
        if (y == 20)
            expectedX.push_back(k % 90);
    }
    MoveCoins(e);
    ASSERT_EQ(e.coins.count, static_cast<int32_t>(expectedX.size()));
    for (size_t k = 0; k < expectedX.size(); ++k)
        ASSERT_EQ(e.coins[k].x, expectedX[k]) << k;
}

TEST(AddCoin, RefusedInAFullTable)
{
    CoinArena a;
    Engine& e = a.e();
    // Only the count is set, which leaves the last slot as the single free one.
    e.coins.count = kCoinSlots - 1;
    EXPECT_TRUE(AddCoin(e, 1, 2));
    EXPECT_FALSE(AddCoin(e, 3, 4));
    EXPECT_EQ(e.coins.count, kCoinSlots);
    // The refused coin must not overwrite the one that took the last slot.
    EXPECT_EQ(e.coins[kCoinSlots - 1].x, 1);
}

} // namespace
} // namespace zb
