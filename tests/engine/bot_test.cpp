// The play-test bot on the arena: what it does with a shot coming, a hit it cannot step away
// from, a target lined up, the spells it can afford, and a falling coin; and the seat that
// shows it the field a reaction time late.
#include <gtest/gtest.h>

#include "engine/arena.h"
#include "play/bot.h"
#include "play/player.h"

namespace zb {
namespace {

using test::Arena;

// A still enemy that never fires, right above the wizard: the bot wants to stand and cast.
struct Scene : Arena {
    Scene()
    {
        Engine& g = e();
        g.keys = KeyBindings::defaults();
        g.wizard.speed = 4;
        for (int k = 0; k < 3; ++k) {
            g.enemyTypes[k].turnRange = 1000;
            g.enemyTypes[k].speed = 0;
        }
        enemy(0, 100000, 45, 10);
    }
};

TEST(Bot, StepsAsideFromAShotItSeesComing)
{
    for (const BotSkill& skill : kBotSkills) {
        SCOPED_TRACE(skill.name);
        Scene s;
        Engine& e = s.e();
        // Over the wizard's middle, landing in 18 frames: beyond every reaction time.
        s.enemyShot(0, 49, 32);
        Bot bot(e, skill, 1);
        Seat seat(e, bot);
        bool stepped = false;
        for (int f = 0; f < 30; ++f) {
            seat.frame();
            stepped = stepped || e.wizard.x != 45;
        }
        EXPECT_EQ(e.wizard.health, 100);
        EXPECT_TRUE(stepped);
        EXPECT_FALSE(e.game.shieldUp); // a step was enough
    }
}

TEST(Bot, RaisesTheShieldWhenNoStepClearsTheShots)
{
    Scene s;
    Engine& e = s.e();
    e.wizard.shieldCost = 1;
    for (int32_t x = 0; x < 100; x += 4) // a curtain over the whole field
        s.enemyShot(0, x, 60);
    Bot bot(e, kBotSkills[2], 1);
    Seat seat(e, bot);
    bool raised = false;
    for (int f = 0; f < 15; ++f) {
        seat.frame();
        raised = raised || e.game.shieldUp;
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(e.wizard.health, 100);
}

// With the mana well up, the spell that does most to its target; else the most per mana.
TEST(Bot, CastsTheSpellItCanAffordThatFitsTheMana)
{
    struct Case {
        const char* what;
        double mana;
        std::string enemyElement;
        int32_t expected;
    };
    const Case cases[] = {
        {"the strong spell is too dear", 15, "", 0},
        {"the strong spell is affordable, the mana short", 55, "", 0},
        {"plenty of mana for the strong spell", 100, "", 1},
        {"the enemy resists the fire spells", 100, "ice", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        Engine& e = s.e();
        e.wizard.mana = c.mana;
        e.wizard.manaRegen = 0;
        e.enemyTypes[0].element = c.enemyElement;
        SpellType* t = e.spellTypes.data();
        t[0].manaCost = 10, t[0].damage = 10, t[0].element = "fire";
        t[1].manaCost = 50, t[1].damage = 14, t[1].element = "fire";
        t[2].manaCost = 10, t[2].damage = 8, t[2].element = "";
        Bot bot(e, kBotSkills[2], 1);
        Seat seat(e, bot);
        for (int f = 0; f < 8 && e.spells.count == 0; ++f)
            seat.frame();
        ASSERT_GT(e.spells.count, 0);
        EXPECT_EQ(e.spells[0].spellType, c.expected);
    }
}

TEST(Bot, WalksToAFallingCoinItCanReach)
{
    Scene s;
    Engine& e = s.e();
    e.money.fallSpeed = 2;
    e.money.totalWeight = 0;
    s.coin(12, 40);
    Bot bot(e, kBotSkills[1], 1);
    Seat seat(e, bot);
    const double score = e.game.score;
    for (int f = 0; f < 40 && e.coins.count > 0; ++f)
        seat.frame();
    EXPECT_EQ(e.coins.count, 0);
    EXPECT_LT(e.wizard.x, 30); // caught on the left, not missed under the enemy
    EXPECT_GE(e.game.score, score);
}

// Notes what it was shown.
struct Watcher : Player {
    int32_t late;
    std::vector<int64_t> frames;
    std::vector<int32_t> wizardX;
    explicit Watcher(int32_t reaction) : late(reaction) {}
    int32_t reactionFrames() const override { return late; }
    void play(const Sight& s, Hands& hands) override
    {
        frames.push_back(s.frame);
        wizardX.push_back(s.wizard.x);
        hands.hold(KeyRole::Right, true);
    }
};

TEST(Seat, ShowsTheFieldAReactionTimeLateAndPressesAKeyOnce)
{
    Scene s;
    Engine& e = s.e();
    e.wizard.speed = 2;
    e.recording.active = true;
    Watcher late(3);
    Seat seat(e, late);
    std::vector<int32_t> truth;
    for (int f = 0; f < 8; ++f) {
        truth.push_back(e.wizard.x);
        seat.frame();
    }
    EXPECT_EQ(late.frames, (std::vector<int64_t>{0, 0, 0, 0, 1, 2, 3, 4}));
    for (size_t f = 3; f < truth.size(); ++f)
        EXPECT_EQ(late.wizardX[f], truth[f - 3]) << f;
    EXPECT_GT(e.wizard.x, truth.front());
    int downs = 0;
    for (const ReplayEntry& en : e.recording.replay.body)
        downs += !en.isCheckpoint && en.input.kind == InputEvent::KeyDown;
    EXPECT_EQ(downs, 1); // held, not pressed again each frame
}

} // namespace
} // namespace zb
