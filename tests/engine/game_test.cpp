// Starting a game, the frame tick (score decay, regen, the end of a level) and the pause.
#include <gtest/gtest.h>

#include "arena.h"
#include "content/iface.h"
#include "core/numbers.h"
#include "play/enemies.h"
#include "play/game.h"
#include "play/wizard.h"

namespace zb {
namespace {

using test::Arena;
using test::solid;

// A running game on the arena: one still enemy that never fires, the wizard's keys bound.
struct Play : Arena {
    // These tests skip StartGame and build on the arena as it stands, so what a real start would
    // set, such as the key bindings and the enabled pause and stop, is set here by hand.
    Play()
    {
        Engine& g = e();
        g.keys = KeyBindings::defaults();
        g.enemyTypes[0].turnRange = 1000;
        g.enemyTypes[1].turnRange = 1000;
        g.enemyTypes[2].turnRange = 1000;
        g.setup.wumkinTypes.checked = {true, false, false};
        g.play.pauseEnabled = g.play.stopEnabled = true;
        enemy(0, 5, 40, 40);
    }
};

TEST(StartGame, PreparesAndStartsPlay)
{
    // The arena is filled with what an earlier game could leave behind: held keys, a score, a
    // level, shots, coins and a half-run regen count. Each is given a value StartGame must change,
    // so a reset it forgets shows up below.
    Arena a;
    Engine& e = a.e();
    e.game.modPath = std::string(ZIMBROOL_MODS) + "/Zorbleflux\\";
    ReadIFaceFile(e);
    e.keys = KeyBindings::defaults();
    e.timPlay.enabled = false;
    e.game.running = false;
    e.game.movingLeft = e.game.movingRight = e.game.shieldRequested = true;
    e.game.score = 77;
    e.game.level = 9;
    e.regenCounter = 40;
    e.enemyShots.count = 3;
    e.coins.count = 2;
    e.play.startVisible = e.play.statsVisible = true;
    e.setup.diff.value = 8;
    // Four enemies are expected from this. enemyMax holds the highest slot in use, not a count, so
    // it must end at 3, and an empty field is -1.
    e.setup.wumkinLevels.value = 4;
    // Health and magic get different settings so that a mix-up between the two shows: 3 becomes
    // 300 health and 7 becomes 700 mana.
    e.setup.health.value = 3;
    e.setup.magic.value = 7;
    e.setup.wumkinTypes.checked = {true, false, false};

    StartGame(e);

    EXPECT_FALSE(e.game.movingLeft || e.game.movingRight || e.game.shieldRequested);
    EXPECT_EQ(e.spells.count, 0) << "the fire release casts nothing: the timer was off";
    EXPECT_FALSE(e.play.startVisible);
    EXPECT_FALSE(e.play.statsVisible);
    EXPECT_TRUE(e.field.picForeVisible);
    EXPECT_FALSE(e.field.picBackVisible);
    EXPECT_TRUE(e.play.pauseEnabled && e.play.stopEnabled);
    EXPECT_TRUE(e.game.running);
    EXPECT_EQ(e.game.difficulty, 8);
    EXPECT_FALSE(e.play.scoresMenuEnabled || e.play.reloadMenuEnabled ||
                 e.play.disCheatMenuEnabled);
    EXPECT_EQ(e.regenCounter, 0);
    EXPECT_EQ(e.enemyShots.count, 0);
    EXPECT_EQ(e.coins.count, 0);
    EXPECT_EQ(e.enemyMax, 3);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(e.enemies[i].health, 32) << "20 / 5 x 8";
    EXPECT_TRUE(e.timPlay.enabled);
    EXPECT_EQ(e.wizard.maxHealth, 300);
    EXPECT_EQ(e.wizard.health, 300);
    EXPECT_EQ(e.wizard.maxMana, 700);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 700);
    EXPECT_EQ(e.game.score, 0);
    EXPECT_EQ(e.game.level, 1);
    EXPECT_EQ(e.music.currentKind, MusicKind::Game);
    EXPECT_EQ(a.windows.calls.front(), "focusKeyBox");

    // Flicker decides which of the two pictures is visible, so a second start, over the game
    // already running, must swap the pair checked above.
    e.game.flicker = true;
    StartGame(e);
    EXPECT_TRUE(e.field.picBackVisible);
    EXPECT_FALSE(e.field.picForeVisible);
}

TEST(FrameTick, ScoreDecaysAndTheLabelsShowWholeNumbers)
{
    struct Case {
        double score, decay;
        const char* shown;
    };
    // The label rounds down, not towards zero: 13.0 - 0.3 = 12.7 shows 12, and 0.1 - 0.3 = -0.2
    // shows -1. The rows without decay test the rounding alone.
    const Case cases[] = {{13.0, 0.3, "12"}, {0.1, 0.3, "-1"}, {-0.5, 0, "-1"}, {5, 0, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Play p;
        Engine& e = p.e();
        e.game.score = c.score;
        e.game.scoreDecayPerFrame = c.decay;
        e.game.level = 4;
        FrameTick(e);
        EXPECT_DOUBLE_EQ(e.game.score, c.score - c.decay);
        EXPECT_EQ(e.play.scoreText, c.shown);
        EXPECT_EQ(e.play.levelText, "4");
    }
}

// The wizard dies in the enemy-shot pass while a coin falls onto it: the finished game's score,
// as the table ranks it, is what the label shows and what the game keeps; the rest of the tick
// changes neither.
TEST(FrameTick, TheScoreOfAGameLostInATickIsTheOneRanked)
{
    Play p;
    Engine& e = p.e();
    e.game.score = 1000;
    // Little enough for the single shot below to kill the wizard within one tick.
    e.wizard.health = 10;
    e.money.fallSpeed = 1;
    e.money.coinScore = 20; // times the difficulty's factor
    e.money.totalWeight = 1;
    p.enemyShot(0, 48, 84); // strikes the wizard as it falls
    p.coin(48, 85);         // reaches the wizard on the second fall, not the first
    FrameTick(e);
    ASSERT_FALSE(e.game.running);
    // The 1000 points set above keep this well over 900, so a table still holding some other score
    // in first place stops the test before the comparisons.
    ASSERT_GT(e.highScores[0].score, 900) << "the game ranked first";
    EXPECT_EQ(e.highScores[0].score, floorToInt32(e.game.score));
    EXPECT_EQ(e.play.scoreText, std::to_string(e.highScores[0].score));
}

TEST(FrameTick, PresentsTheFrameOnlyWhileRunning)
{
    Play p;
    Engine& e = p.e();
    // A picture in one colour makes the enemy easy to find: standing at 40,40 it must cover the
    // pixel 41,41.
    e.sprites.imlWumkin[0] = solid(10, 10, 0xFF123456u);
    FrameTick(e);
    EXPECT_EQ(e.field.picFore.at(41, 41), 0xFF123456u) << "copied onto picFore";

    e.game.running = false;
    e.game.score = 10;
    e.game.scoreDecayPerFrame = 1;
    // Moved to a column where nothing was drawn before, so the colour at 1,41 can come only from
    // the second tick, and its absence on picFore shows that the tick was not copied there.
    e.enemies[0].x = 0;
    FrameTick(e);
    EXPECT_EQ(e.field.picBack.at(1, 41), 0xFF123456u) << "the enemy pass still runs";
    EXPECT_NE(e.field.picFore.at(1, 41), 0xFF123456u) << "not presented";
    EXPECT_EQ(e.game.score, 10) << "no decay";
}

TEST(FrameTick, AutoRegenAddsTheFirstEnemyOnFrame50VPlus1)
{
    Play p;
    Engine& e = p.e();
    e.setup.regenChecked = true;
    // With the value 1 the count must reach 50 before an enemy is added, and it is tested before
    // it goes up. Frame 51 is the first to find 50; it restarts the count and is itself counted,
    // so the next ones are 101 and 151.
    e.setup.regen.value = 1;
    int frame = 0;
    std::vector<int> added;
    for (int n = 0; n < 160; ++n) {
        const int before = e.enemyMax;
        FrameTick(e);
        ++frame;
        if (e.enemyMax > before)
            added.push_back(frame);
    }
    EXPECT_EQ(added, (std::vector<int>{51, 101, 151}));

    // A full table adds nothing but the count still restarts.
    e.enemyMax = kEnemySlots - 1;
    // Puts the count where the very next tick is due to add an enemy, which the full table then
    // prevents.
    e.regenCounter = 50;
    FrameTick(e);
    EXPECT_EQ(e.enemyMax, kEnemySlots - 1);
    EXPECT_EQ(e.regenCounter, 1);
}

TEST(FrameTick, TheLastEnemyKilledEndsTheLevelOnlyOnTheNextTick)
{
    Play p;
    Engine& e = p.e();
    p.spell(0, 44, 52); // flies into the enemy this frame and kills it
    FrameTick(e);
    // The kill has already emptied the table here, so only the late notice keeps the game running
    // until the second tick.
    ASSERT_EQ(e.enemyMax, -1);
    EXPECT_TRUE(e.game.running) << "the empty field is noticed only in the enemy pass";
    FrameTick(e);
    EXPECT_FALSE(e.game.running);
    EXPECT_TRUE(e.play.endingVisible);
}

TEST(FrameTick, AnEnemyAddedByRegenInThatTickKeepsTheLevelGoing)
{
    Play p;
    Engine& e = p.e();
    e.setup.regenChecked = true;
    e.setup.regen.value = 1;
    // Regen falls due in the same tick as the kill. It runs after the spell has emptied the field,
    // so the next enemy pass finds an enemy and does not end the level.
    e.regenCounter = 50;
    p.spell(0, 44, 52);
    FrameTick(e);
    EXPECT_EQ(e.enemyMax, 0) << "killed, then one added at the end of the tick";
    FrameTick(e);
    EXPECT_TRUE(e.game.running);
}

TEST(PauseToggle, StopsAndRestartsTheTimerAndStopWorksWhilePaused)
{
    Play p;
    Engine& e = p.e();
    PauseToggle(e);
    EXPECT_FALSE(e.timPlay.enabled);
    EXPECT_EQ(e.play.pauseCaption, "Unpause game");
    EXPECT_TRUE(e.game.running) << "a pause does not end the game";
    // The pause key takes the same path as the direct call, so the two toggles cancel out and each
    // gives the focus back to the key box once.
    KeyDown(e, kKeyPause);
    EXPECT_TRUE(e.timPlay.enabled);
    EXPECT_EQ(e.play.pauseCaption, "Pause game");
    EXPECT_EQ(p.windows.calls, std::vector<std::string>(2, "focusKeyBox"));

    PauseToggle(e);
    // With a decay of 1, a score ranked after one more tick would be 4, so the 5 expected below
    // tells the two orders apart.
    e.game.score = 5;
    e.game.scoreDecayPerFrame = 1;
    StopGame(e);
    EXPECT_FALSE(e.game.running);
    EXPECT_FALSE(e.timPlay.enabled) << "ended without unpausing";
    EXPECT_FALSE(e.play.pauseEnabled || e.play.stopEnabled);
    EXPECT_EQ(e.play.endingText, "New High Score!");
    EXPECT_EQ(e.highScores[0].score, 5) << "ranked before the last frame's decay";
}

} // namespace
} // namespace zb
