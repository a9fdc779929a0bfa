// A game controller drives the game through the same entry points as the keys.
#include <gtest/gtest.h>

#include <functional>

#include "engine/arena.h"
#include "play/game.h"
#include "play/pad.h"
#include "play/wizard.h"

namespace zb::test {
namespace {

// The parts of the state an input can change.
struct Seen {
    // Each field is a copied value, so two snapshots from different engines can be compared after
    // both have moved on.
    bool left, right, shield, paused, running;
    int32_t spells, selected;
    bool operator==(const Seen&) const = default;
};

Seen seen(const Engine& e)
{
    // Pause has no flag of its own here: it is read as the play timer being off, hence the
    // negation.
    return {e.game.movingLeft, e.game.movingRight, e.game.shieldRequested, !e.timPlay.enabled,
            e.game.running,    e.spells.count,     e.lstWeapons.selected};
}

struct Playing : Arena {
    Playing()
    {
        e().play.pauseEnabled = true;
        e().play.stopEnabled = true;
        // The middle of three spells, so that a step either way gives a new index without
        // wrapping.
        e().lstWeapons.selected = 1;
        e().keys = KeyBindings::defaults();
    }
};

TEST(Pad, EachBindingDrivesWhatItsKeyDrives)
{
    struct Case {
        const char* name;
        std::function<void(Engine&)> pad;
        std::function<void(Engine&)> keys;
    };
    const auto press = [](int32_t input) {
        return [input](Engine& e) { PadButton(e, input, true); };
    };
    // Down and up together, for actions that need the release, such as casting, and for inputs the
    // shoulder or menu buttons take as one press.
    const auto click = [](int32_t input) {
        return [input](Engine& e) {
            PadButton(e, input, true);
            PadButton(e, input, false);
        };
    };
    // The member pointer is resolved when the case runs, against that engine's own bindings, so
    // the keys are the defaults Playing has set.
    const auto keyDown = [](int16_t KeyBindings::*key) {
        return [key](Engine& e) { KeyDown(e, e.keys.*key); };
    };
    const Case cases[] = {
        {"d-pad left held", press(13), keyDown(&KeyBindings::keyLeft)},
        {"d-pad right held", press(14), keyDown(&KeyBindings::keyRight)},
        {"stick left", [](Engine& e) { PadStick(e, -20000); }, keyDown(&KeyBindings::keyLeft)},
        {"stick right", [](Engine& e) { PadStick(e, 32767); }, keyDown(&KeyBindings::keyRight)},
        {"south pressed and let go casts", click(0),
         [](Engine& e) {
             KeyDown(e, e.keys.keyFire);
             KeyUp(e, e.keys.keyFire);
         }},
        {"east held", press(1), keyDown(&KeyBindings::keyShield)},
        {"right trigger held", press(kPadRightTrigger), keyDown(&KeyBindings::keyShield)},
        {"right shoulder", click(10), keyDown(&KeyBindings::keyShift)},
        {"start", click(6), [](Engine& e) { KeyDown(e, kKeyPause); }},
        {"back", click(4), [](Engine& e) { StopGame(e); }},
    };
    for (const Case& c : cases) {
        // Two fresh engines for each case: a held input or a changed selection can't leak into the
        // other side or into the next case.
        Playing byPad, byKeys;
        c.pad(byPad.e());
        c.keys(byKeys.e());
        EXPECT_EQ(seen(byPad.e()), seen(byKeys.e())) << c.name;
        // Without this, a pair in which neither input did anything would count as equal and pass.
        EXPECT_NE(seen(byPad.e()), seen(Playing().e())) << c.name << " changes something";
    }
}

TEST(Pad, TheLeftShoulderSelectsThePreviousSpellWrapping)
{
    Playing a;
    PadButton(a.e(), 9, true);
    EXPECT_EQ(a.e().lstWeapons.selected, 0);
    PadButton(a.e(), 9, false);
    PadButton(a.e(), 9, true);
    // From index 0 the step back wraps to 2, the last of three spells. The release before it makes
    // this a second press.
    EXPECT_EQ(a.e().lstWeapons.selected, 2);
}

TEST(Pad, AnActionHeldByTwoInputsIsLetGoWithTheLast)
{
    Playing a;
    Engine& e = a.e();
    PadStick(e, -20000);
    PadButton(e, 13, true);
    // The stick lets go of left, but the d-pad took the same action, so one of two holds is left
    // and the movement must stay.
    PadStick(e, -3000); // back in the dead zone
    EXPECT_TRUE(e.game.movingLeft) << "the d-pad still holds it";
    PadButton(e, 13, false);
    EXPECT_FALSE(e.game.movingLeft);

    PadButton(e, 1, true);
    PadButton(e, kPadRightTrigger, true);
    PadButton(e, 1, false);
    EXPECT_TRUE(e.game.shieldRequested);
    PadButton(e, kPadRightTrigger, false);
    EXPECT_FALSE(e.game.shieldRequested);

    // Straight across the dead zone: left is let go as right is taken.
    PadStick(e, -20000);
    PadStick(e, 20000);
    EXPECT_FALSE(e.game.movingLeft);
    EXPECT_TRUE(e.game.movingRight);
}

TEST(Pad, UnpluggingLetsGoOfEverythingHeld)
{
    Playing a;
    Engine& e = a.e();
    // The stick takes right while the d-pad takes left, so both directions have a hold to drop.
    PadStick(e, 30000);
    PadButton(e, 13, true);
    PadButton(e, 1, true);
    PadUnplugged(e);
    EXPECT_FALSE(e.game.movingLeft);
    EXPECT_FALSE(e.game.movingRight);
    EXPECT_FALSE(e.game.shieldRequested);
    // The flags alone would not show a leftover count, which would keep a later press and release
    // from ending the action.
    EXPECT_EQ(e.pad.holding, (std::array<uint8_t, kPadActions>{}));
    // A button left down before the unplug is a new press after it.
    PadButton(e, 13, true);
    EXPECT_TRUE(e.game.movingLeft);
}

} // namespace
} // namespace zb::test
