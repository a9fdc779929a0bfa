// Clearing only what was drawn: a game's frames are those a clear of the whole field gives, and
// what the window is told to repaint holds every pixel that changed.
#include <gtest/gtest.h>

#include <string>

#include "core/engine.h"
#include "play/game.h"
#include "play/replay.h"
#include "present/draw.h"
#include "shell/load_mod.h"
#include "support/fakes.h"
#include "support/replay_bot.h"

namespace zb::test {
namespace {

struct Game {
    Rig rig;
    Engine& e = rig.e();

    Game()
    {
        LoadOnlyMod(e, ModInFolder(std::string(ZIMBROOL_MODS) + "/Zorbleflux"));
        e.keys = KeyBindings::defaults();
        e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
        e.setup.wumkinLevels.value = 12;
        e.setup.diff.value = 5;
        e.setup.health.value = e.setup.magic.value = 9;
        e.cheats.unlimitedHealth = e.cheats.cheated = true;
        e.recording.seedGiven = true;
        e.recording.givenSeed = 17;
        StartGame(e);
    }
};

// The pixels of `now` that differ from `before` and lie outside what the window repaints.
int UnrepaintedChanges(const Surface& before, const Surface& now, const ShownChange& change)
{
    if (change.all)
        return 0;
    int missed = 0;
    for (int32_t y = 0; y < now.height; ++y)
        for (int32_t x = 0; x < now.width; ++x) {
            if (before.at(x, y) == now.at(x, y))
                continue;
            bool covered = false;
            for (const auto& rects : {change.now, change.before})
                for (const PixelRect& r : rects)
                    covered = covered || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            missed += !covered;
        }
    return missed;
}

TEST(FieldClear, FramesAreThoseOfAWholeClearAndEveryChangedPixelIsRepainted)
{
    Game partial, whole;
    ReplayBot bot(false);
    Seat partialSeat(partial.e, bot), wholeSeat(whole.e, bot);
    Surface shown = partial.e.field.picFore;
    int partFrames = 0;
    for (int frame = 0; frame < 700 && partial.e.game.running; ++frame) {
        SCOPED_TRACE(frame);
        // What changes the background or the presenting between frames, on both games.
        for (Engine* e : {&partial.e, &whole.e}) {
            if (frame == 150)
                e->field.backColor = 0x00FF80;
            if (frame == 250)
                SetFieldBackground(e->field, Surface(300, 200, 0xFF204060u));
            if (frame == 350)
                SetFieldBackground(e->field, Surface());
            e->game.flicker = frame >= 450 && frame < 500;
        }
        partialSeat.act();
        wholeSeat.act();
        whole.e.field.picBack.drawn.all = true; // cleared all over, as before
        TimerTick(partial.e);
        TimerTick(whole.e);
        ASSERT_EQ(partial.e.game.running, whole.e.game.running);

        const Field& f = partial.e.field;
        const Surface& now = f.picBackVisible ? f.picBack : f.picFore;
        const Surface& expected = f.picBackVisible ? whole.e.field.picBack : whole.e.field.picFore;
        ASSERT_TRUE(now.pixels == expected.pixels) << "a frame differs from a whole clear's";
        const ShownChange change = ShownFrameChange(f);
        ASSERT_EQ(UnrepaintedChanges(shown, now, change), 0);
        partFrames += !change.all;
        shown = now;
    }
    // Most frames were told in part: the test saw the partial paths at work.
    EXPECT_GT(partFrames, 500);
}

} // namespace
} // namespace zb::test
