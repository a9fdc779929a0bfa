// The player's keys and mouse on the field, and the wizard pass: steering, clamping, the
// shield and mana.
#include <gtest/gtest.h>

#include "arena.h"
#include "play/wizard.h"

namespace zb {
namespace {

using test::Arena;
using test::solid;

// The tests change single values after this and count on the rest: a step of 4 turns 45 into 41 or
// 49, and a shield takes 5 mana.
struct Wiz : Arena {
    Wiz()
    {
        Engine& g = e();
        g.keys = KeyBindings::defaults();
        g.wizard.speed = 4;
        g.wizard.manaRegen = 1;
        g.wizard.shieldCost = 5;
    }
};

TEST(WizardKeys, PressAndReleaseRowsActInOrder)
{
    Wiz a;
    Engine& e = a.e();
    // The numbers are key codes of the default bindings: 37 and 39 move left and right, 17 asks
    // for the shield, 32 fires and 16 changes the spell.
    KeyDown(e, 37);
    KeyDown(e, 39);
    KeyDown(e, 17);
    EXPECT_TRUE(e.game.movingLeft);
    EXPECT_TRUE(e.game.movingRight);
    EXPECT_TRUE(e.game.shieldRequested);

    KeyDown(e, 32);
    EXPECT_EQ(e.spells.count, 0) << "no gatling: pressing fire does nothing";
    KeyUp(e, 32);
    EXPECT_EQ(e.spells.count, 1) << "the release casts";
    // The count goes on from the first cast, so the 2 below is one more spell, this time from the
    // press itself and with no release.
    e.cheats.gatling = true;
    KeyDown(e, 32);
    EXPECT_EQ(e.spells.count, 2);

    KeyDown(e, 16);
    EXPECT_EQ(e.lstWeapons.selected, 1);
    KeyUp(e, 16);
    EXPECT_EQ(e.lstWeapons.selected, 1) << "the shift key does nothing on release";

    KeyUp(e, 37);
    KeyUp(e, 39);
    KeyUp(e, 17);
    EXPECT_FALSE(e.game.movingLeft);
    EXPECT_FALSE(e.game.movingRight);
    EXPECT_FALSE(e.game.shieldRequested);
}

TEST(WizardKeys, AKeyBoundTwiceActsOnlyInItsFirstRow)
{
    Wiz a;
    Engine& e = a.e();
    // The rows are tried in a fixed order and the first match ends the search. Left stands before
    // right and the shield, so two flags stay false although their keys match as well.
    e.keys.keyRight = 37; // left and right on one key: only left moves
    e.keys.keyShield = 37;
    KeyDown(e, 37);
    EXPECT_TRUE(e.game.movingLeft);
    EXPECT_FALSE(e.game.movingRight);
    EXPECT_FALSE(e.game.shieldRequested);

    e.keys.keyFire = 19; // the Pause key comes first
    e.play.pauseEnabled = true;
    KeyDown(e, 19);
    EXPECT_FALSE(e.timPlay.enabled) << "paused";
    EXPECT_EQ(e.play.pauseCaption, "Unpause game");
    EXPECT_EQ(e.spells.count, 0);
}

TEST(WizardKeys, PauseKeyNeedsAnEnabledPauseButtonAndF1NeedsTheCheat)
{
    Wiz a;
    Engine& e = a.e();
    e.play.pauseEnabled = false;
    KeyDown(e, 19);
    EXPECT_TRUE(e.timPlay.enabled) << "no game to pause";

    // With no enemy the highest index is -1, so a first one made by F1 brings it to 0.
    e.enemyMax = -1;
    KeyDown(e, 112);
    EXPECT_EQ(e.enemyMax, -1);
    e.cheats.creatable = true;
    KeyDown(e, 112);
    EXPECT_EQ(e.enemyMax, 0);
}

TEST(WizardMouse, ButtonsActOnlyInMouseModeButAlwaysReturnTheFocus)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Wiz a;
        Engine& e = a.e();
        e.game.controlMode = static_cast<int16_t>(mode);
        // The buttons are bits: 1 is the left, 2 the right and 4 the middle one. The left casts on
        // its release, with no press needed before it.
        FieldMouseDown(e, 2, 5, 5);
        EXPECT_EQ(e.game.shieldRequested, mode == 1);
        FieldMouseDown(e, 4, 5, 5);
        EXPECT_EQ(e.lstWeapons.selected, mode == 1 ? 1 : 0);
        FieldMouseUp(e, 1);
        EXPECT_EQ(e.spells.count, mode == 1 ? 1 : 0);
        FieldMouseUp(e, 2);
        EXPECT_FALSE(e.game.shieldRequested);
        // Four presses and releases, and in mouse mode the spell list's own click.
        EXPECT_EQ(a.windows.calls, std::vector<std::string>(mode == 1 ? 5 : 4, "focusKeyBox"));
    }
}

TEST(WizardMouse, TrackMouseRoundsHalfToEven)
{
    Wiz a;
    Engine& e = a.e();
    // Both halves are needed: rounding up would turn 10.5 into 11, and cutting off would turn 11.5
    // into 11. The result is 10 and 12, the even neighbour each time.
    TrackMouse(e, 10.5);
    EXPECT_EQ(e.game.mouseX, 10);
    TrackMouse(e, 11.5);
    EXPECT_EQ(e.game.mouseX, 12);
    TrackMouse(e, -1.4);
    EXPECT_EQ(e.game.mouseX, -1);
}

TEST(WizardMove, MouseSteering)
{
    // left0 and right0 are the flags from the frame before, and x is where one step ends. The
    // wizard covers 45 to 55, and a pointer on either edge clears an old flag. At -1 the old flags
    // stay in force; -2 clears them and does not count as a place to the left. At 0 the old flag
    // to the right gives way to the left, so 45 becomes 41.
    struct Case {
        const char* name;
        int mouseX;
        bool left0, right0;
        int x;
    };
    // Wizard at 45, 10 wide, speed 4.
    const Case cases[] = {
        {"pointer left of the wizard", 20, false, false, 41},
        {"pointer right of the wizard", 80, false, false, 49},
        {"pointer on the left edge", 45, true, false, 45},
        {"pointer on the right edge x + w", 55, false, true, 45},
        {"x = -1 keeps moving left", -1, true, false, 41},
        {"x = -1 keeps moving right", -1, false, true, 49},
        {"x = -1 keeps standing", -1, false, false, 45},
        {"other negative stops", -2, true, false, 45},
        {"pointer at 0", 0, false, true, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wiz a;
        Engine& e = a.e();
        e.game.controlMode = 1;
        e.game.mouseX = static_cast<int16_t>(c.mouseX);
        e.game.movingLeft = c.left0;
        e.game.movingRight = c.right0;
        MoveWizard(e);
        EXPECT_EQ(e.wizard.x, c.x);
    }
}

TEST(WizardMove, KeyboardModeIgnoresThePointerAndBothFlagsCancel)
{
    Wiz a;
    Engine& e = a.e();
    // In mouse mode this pointer would pull the wizard to 41. With the keys both flags hold, and
    // the two steps of 4 cancel out.
    e.game.mouseX = 0;
    e.game.movingLeft = e.game.movingRight = true;
    MoveWizard(e);
    EXPECT_EQ(e.wizard.x, 45);
}

TEST(WizardMove, ClampsToTheField)
{
    struct Case {
        const char* name;
        int x, speed, wizWidth;
        bool left;
        int expect;
    };
    // The field is 100 wide. 2 - 4 gives -2, which is raised to 0; 88 + 4 gives 92, which is cut
    // to 100 - 10 = 90. A wizard of 120 is last held to 100 - 120 = -20, so the order of the two
    // clamps decides that row.
    const Case cases[] = {
        {"left edge", 2, 4, 10, true, 0},
        {"right edge", 88, 4, 10, false, 90},
        {"wider than the field: the second clamp wins", 0, 0, 120, true, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wiz a;
        Engine& e = a.e();
        e.sprites.picWiz = solid(c.wizWidth, 10);
        e.wizard.x = c.x;
        e.wizard.speed = c.speed;
        (c.left ? e.game.movingLeft : e.game.movingRight) = true;
        MoveWizard(e);
        EXPECT_EQ(e.wizard.x, c.expect);
    }
}

TEST(WizardMove, ShieldIsPaidOrManaRegenerates)
{
    Wiz a;
    Engine& e = a.e();
    e.wizard.mana = 3.5;
    e.wizard.manaRegen = 0.75;
    e.game.shieldRequested = true;
    // A frame either pays or regenerates. At 3.5 the cost of 5 is not met, so 0.75 is added: 4.25,
    // then 5.0. The third frame pays 5 and adds nothing, which leaves exactly 0.
    MoveWizard(e);
    EXPECT_FALSE(e.game.shieldUp);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 4.25);
    MoveWizard(e);
    EXPECT_FALSE(e.game.shieldUp);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 5.0);
    MoveWizard(e);
    EXPECT_TRUE(e.game.shieldUp) << "up on the first frame mana reaches the cost";
    EXPECT_DOUBLE_EQ(e.wizard.mana, 0.0);
    e.game.shieldRequested = false;
    MoveWizard(e);
    EXPECT_FALSE(e.game.shieldUp);
    EXPECT_DOUBLE_EQ(e.wizard.mana, 0.75);
}

TEST(WizardMove, DrawsTheShieldAloneCentredOnTheWizard)
{
    Wiz a;
    Engine& e = a.e();
    e.sprites.picWiz = solid(10, 10, 0xFF0000FFu);
    e.sprites.picShield =
        solid(5, 3, 0xFF00FF00u); // 45 + 5 - 2.5 = 47.5 -> 48; 90 + 5 - 1.5 = 93.5 -> 94
    e.sprites.picMShield = solid(5, 3, 0);
    e.game.shieldRequested = true;
    MoveWizard(e);
    const Surface& f = e.field.picBack;
    // The shield covers 48 to 52 across and 94 to 96 down. Two opposite corners are probed, then
    // the pixels just outside.
    EXPECT_EQ(f.at(48, 94), 0xFF00FF00u);
    EXPECT_EQ(f.at(52, 96), 0xFF00FF00u);
    EXPECT_EQ(f.at(47, 94), 0u);
    EXPECT_EQ(f.at(53, 94), 0u);
    EXPECT_EQ(f.at(48, 93), 0u);
    EXPECT_EQ(f.at(45, 90), 0u) << "the plain wizard is not drawn";

    e.game.shieldRequested = false;
    // The field is emptied so that pixels of the first pass cannot pass for the second's. f refers
    // to the field's own picture and sees the new one.
    e.field.picBack = Surface(100, 100);
    MoveWizard(e);
    EXPECT_EQ(f.at(45, 90), 0xFF0000FFu);
    EXPECT_EQ(f.at(54, 99), 0xFF0000FFu);
}

} // namespace
} // namespace zb
