// HealthMeter and ManaMeter: rounding, clamping, cheats, texts, border colours, defeat.
#include <gtest/gtest.h>

#include "play/meters.h"
#include "support/fakes.h"

namespace zb::test {
namespace {

// Changes health and mana through HealthMeter and ManaMeter and checks the wizard's value together
// with the bar, text and border derived from it. The operation is a character: '+' adds, '-'
// subtracts and 'c' sets the value. Each test starts with both meters full at 500 and a running
// game, because health at zero ends the game as a side effect of the call.
struct Meters : ::testing::Test {
    Rig rig;
    Engine& e = rig.e();
    WizardStats& w = e.wizard;
    void SetUp() override
    {
        w.maxHealth = 500;
        w.maxMana = 500;
        w.health = 500;
        w.mana = 500;
        w.armor = 1;
        e.game.running = true;
    }
};

// Halves go to the even neighbour: 100 - 2.5 = 97.5 gives 98, but 99 - 2.5 = 96.5 gives 96. An
// unknown operation ignores the amount but still clamps, so 600 becomes 500. The amount 1e300 must
// be clamped while still a double, as the result does not fit an integer.
TEST_F(Meters, HealthChangesRoundHalfToEvenAndClamp)
{
    struct Case {
        int32_t start;
        double amount;
        char op;
        int32_t health;
    } cases[] = {{100, 2.5, '-', 98},  {99, 2.5, '-', 96},  {100, 0.5, '+', 100},
                 {101, 0.5, '+', 102}, {490, 20, '+', 500}, {10, 25, '-', 0},
                 {0, 123.5, 'c', 124}, {0, 900, 'c', 500},  {0, -3, 'c', 0},
                 {200, 50, 'x', 200},  {600, 0, 'x', 500},  {300, 1e300, '-', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + c.op + std::to_string(c.amount));
        w.health = c.start;
        // Cases that reach 0 end the game, so it is set running again for each one.
        e.game.running = true;
        HealthMeter(e, c.amount, c.op);
        EXPECT_EQ(w.health, c.health);
        EXPECT_EQ(e.healthMeter.barWidth, c.health);
        EXPECT_EQ(e.healthMeter.scaleWidth, 500);
    }
}

// The limits for 500 are 500 / 3 = 166 and 1000 / 3 = 333, both rounded down. A value equal to a
// limit still has the lower colour.
TEST_F(Meters, BorderColoursChangeAtTheFlooredThirds)
{
    struct Case {
        int32_t value;
        int32_t color;
    } cases[] = {{0, kMeterRed},      {166, kMeterRed},  {167, kMeterYellow},
                 {333, kMeterYellow}, {334, kMeterCyan}, {500, kMeterCyan}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        e.finalFrame = true; // no defeat at 0
        HealthMeter(e, c.value, 'c');
        EXPECT_EQ(e.healthMeter.borderColor, c.color);
        w.mana = 0;
        ManaMeter(e, c.value, 'c');
        EXPECT_EQ(e.manaMeter.borderColor, c.color);
    }
    // Mana is a double: just above a limit is the next colour.
    ManaMeter(e, 166.5, 'c');
    EXPECT_EQ(e.manaMeter.borderColor, kMeterYellow);
}

// Mana is shown cut off, not rounded, while the bar keeps the fraction. 123.7 - 0.2 = 123.5 still
// reads 123. The rate 0.1 + 0.2 is not exactly 0.3 as a double, but the short form hides that.
TEST_F(Meters, TextsUseTheGeneralNumberForm)
{
    w.armor = 1.5;
    HealthMeter(e, 250, 'c');
    EXPECT_EQ(e.healthMeter.text, "Armor: 1.5x [250 / 500]");
    w.manaRegen = 0.25;
    ManaMeter(e, 123.7, 'c');
    EXPECT_EQ(e.manaMeter.text, "Increase: 0.25x [123 / 500]");
    EXPECT_DOUBLE_EQ(e.manaMeter.barWidth, 123.7);
    w.manaRegen = 0.1 + 0.2;
    w.armor = 2;
    ManaMeter(e, 0.2, '-');
    EXPECT_EQ(e.manaMeter.text, "Increase: 0.3x [123 / 500]");
    // Adding nothing still redraws the text, which is how the new armor value appears.
    HealthMeter(e, 0, '+');
    EXPECT_EQ(e.healthMeter.text, "Armor: 2x [250 / 500]");
}

TEST_F(Meters, PlusOnAFullManaMeterChangesNothingVisible)
{
    ManaMeter(e, 500, 'c');
    w.manaRegen = 3;
    const std::string before = e.manaMeter.text;
    ManaMeter(e, 10, '+');
    EXPECT_EQ(e.manaMeter.text, before); // the new rate shows at the next change
    ManaMeter(e, 10, '-');
    EXPECT_EQ(e.manaMeter.text, "Increase: 3x [490 / 500]");
    ManaMeter(e, 1000, '-');
    EXPECT_DOUBLE_EQ(w.mana, 0);
    ManaMeter(e, 1000, '+');
    EXPECT_DOUBLE_EQ(w.mana, 500);
}

// The damage would take health to 0. The refill has to come before the check for defeat, or the
// cheat would restore the meter of a game already lost.
TEST_F(Meters, CheatsRefillBeforeTheDefeatCheck)
{
    e.cheats.unlimitedHealth = true;
    HealthMeter(e, 9999, '-');
    EXPECT_EQ(w.health, 500);
    EXPECT_TRUE(e.game.running);
    e.cheats.unlimitedMana = true;
    ManaMeter(e, 300, '-');
    EXPECT_DOUBLE_EQ(w.mana, 500);
}

TEST_F(Meters, NotANumberChangesNothing)
{
    // A zero-damage shot on a wizard with zero armour: 0 / 0.
    const double nan = 0.0 / 0.0 * e.wizard.armor;
    // The value is kept for every operation, yet the mana text is still redrawn: it shows the 120
    // that was put into the wizard directly.
    for (char op : {'+', '-', 'c'}) {
        w.health = 250;
        HealthMeter(e, nan, op);
        EXPECT_EQ(w.health, 250);
        EXPECT_TRUE(e.game.running);
        w.mana = 120.5;
        ManaMeter(e, nan, op);
        EXPECT_DOUBLE_EQ(w.mana, 120.5);
        EXPECT_EQ(e.manaMeter.text, "Increase: 0x [120 / 500]");
    }
}

// Defeat is checked on every call from the current health, not only when it falls. The first call
// leaves 0 without ending the game, and a later change of nothing ends it once the final frame is
// over.
TEST_F(Meters, ZeroHealthEndsTheGameUnlessOnTheFinalFrame)
{
    e.finalFrame = true;
    HealthMeter(e, 600, '-');
    EXPECT_EQ(w.health, 0);
    EXPECT_TRUE(e.game.running);
    e.finalFrame = false;
    HealthMeter(e, 0, '+');
    EXPECT_FALSE(e.game.running); // EndLevel(false) ran
}

} // namespace
} // namespace zb::test
