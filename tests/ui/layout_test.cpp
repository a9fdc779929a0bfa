// The main window's layout on the screen: fitting a small screen, the frame and menu bar,
// resize events, and the field kept or stretched.
#include <gtest/gtest.h>

#include "present/layout.h"
#include "support/fakes.h"

namespace zb {
namespace {

using test::Rig;

// Checks the window layout against worked numbers. A Rig supplies a fresh engine, loadOn gives it
// a screen and runs the load steps, and the tests then read back the client size, control places
// and field surfaces. Window sizes and picBack's place are in twips, 15 to a pixel, while the
// field is measured in pixels, so picBack's 10455 x 5895 is a field of 697 x 393. Sizes set before
// the layout is armed scale nothing, and the minimized and resizing flags hold scaling off as
// well.
struct Place {
    double left, top, width, height;
    bool operator==(const Place&) const = default;
};

Place placeOf(const Engine& e, const char* name)
{
    const ControlPlace* c = FindPlace(e.play.layout, name);
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function. A missing
    // control then yields a zeroed Place, which fails the caller's comparison without a null being
    // read.
    EXPECT_NE(c, nullptr) << name;
    return c ? Place{c->left, c->top, c->width, c->height} : Place{};
}

// What LoadMod does with the window: record its size, then fit it to the screen.
void loadOn(Engine& e, int screenW, int screenH)
{
    e.play.layout.screenWidth = screenW * kTwipsPerPixel;
    e.play.layout.screenHeight = screenH * kTwipsPerPixel;
    // The screen size must be set before the fit, which measures against it, and the layout armed
    // first, since an unarmed one does not scale.
    ArmLayout(e);
    FitToScreen(e);
}

TEST(Layout, ALargeEnoughScreenChangesNothing)
{
    // 902 x 609 is the design size itself (13530 / 15 by 9135 / 15), so a screen that fits exactly
    // must count as large enough.
    for (auto [w, h] : {std::pair{902, 609}, std::pair{1024, 768}}) {
        Rig rig;
        Engine& e = rig.e();
        const WindowLayout before = e.play.layout;
        loadOn(e, w, h);
        EXPECT_EQ(e.play.layout.clientWidth, kFormDesignWidth);
        EXPECT_EQ(e.play.layout.clientHeight, kFormDesignHeight);
        EXPECT_EQ(placeOf(e, "picBack"), (Place{2640, 1200, 10455, 5895}));
        EXPECT_EQ(e.fieldWidth(), 697);
        EXPECT_EQ(e.fieldHeight(), 393);
        EXPECT_EQ(e.formWidth, kFormDesignWidth);
        EXPECT_FALSE(e.resizing);
    }
}

TEST(Layout, An800x600ScreenShrinksEveryControlAndTheField)
{
    Rig rig;
    Engine& e = rig.e();
    // The left and top snap like the sizes: 2640 x 12000/13530 = 2341.5 twips is 156.1 pixels,
    // kept as 156 x 15 = 2340, while 1200 x 9000/9135 = 1182.3 rounds up to 79 x 15 = 1185.
    loadOn(e, 800, 600);
    EXPECT_EQ(e.play.layout.clientWidth, 800 * 15);
    EXPECT_EQ(e.play.layout.clientHeight, 600 * 15);
    EXPECT_EQ(e.formWidth, 12000);
    EXPECT_EQ(e.formHeight, 9000);
    // Width first (with the old height), then height: each pass snaps to whole pixels.
    // picBack: 10455 x 12000/13530 = 9272.7 -> 618 px; 5895 x 9000/9135 = 5807.9 -> 387 px.
    EXPECT_EQ(placeOf(e, "picBack"), (Place{2340, 1185, 618 * 15, 387 * 15}));
    EXPECT_EQ(e.fieldWidth(), 618);
    EXPECT_EQ(e.fieldHeight(), 387);
    // Both surfaces must follow the snapped size of picBack, or drawing and display would disagree
    // about the field's edges.
    EXPECT_EQ(e.field.picFore.width, 618);
    EXPECT_EQ(e.field.picFore.height, 387);
    // Pixel-scale panels scale by the same factors.
    const Place start = placeOf(e, "cmdStart");
    EXPECT_EQ(start.width, std::nearbyint(281 * 12000.0 / 13530));
    EXPECT_EQ(start.left, std::nearbyint(400 * 12000.0 / 13530));
    // Every control stays inside the new window's width.
    for (const ControlPlace& c : e.play.layout.controls) {
        if (c.container.empty()) {
            EXPECT_LE(c.left + c.width, 12000) << c.name;
        }
    }
    EXPECT_FALSE(e.resizing);
}

TEST(Layout, ATallNarrowWindowTakesTheScreensWidthToo)
{
    Rig rig;
    Engine& e = rig.e();
    // Only the height is too small (600 against 609), yet the width grows from 902 to 1280.
    loadOn(e, 1280, 600);
    EXPECT_EQ(e.play.layout.clientWidth, 1280 * 15) << "both sizes are set when one exceeds";
    EXPECT_EQ(e.play.layout.clientHeight, 600 * 15);
    EXPECT_GT(e.fieldWidth(), 697);
    EXPECT_LT(e.fieldHeight(), 393);
}

TEST(Layout, TheFrameAndMenuBarCountAgainstTheScreen)
{
    Rig rig;
    Engine& e = rig.e();
    e.play.layout.decorationWidth = 4 * 15;
    e.play.layout.decorationHeight = 23 * 15;
    // The bare design size no longer fits once the frame is counted: 902 - 4 = 898 and 609 - 23 =
    // 586 pixels are left for the client area.
    loadOn(e, 902, 609);
    EXPECT_EQ(e.play.layout.clientWidth, 898 * 15);
    EXPECT_EQ(e.play.layout.clientHeight, 586 * 15);
    EXPECT_LT(e.fieldHeight(), 393);

    Rig roomy;
    roomy.e().play.layout.decorationWidth = 4 * 15;
    roomy.e().play.layout.decorationHeight = 23 * 15;
    loadOn(roomy.e(), 906, 632);
    EXPECT_EQ(roomy.e().play.layout.clientHeight, kFormDesignHeight) << "just fits: unchanged";
}

TEST(Layout, ResizeEventsBeforeTheLoadOrWhileMinimisedOrScalingDoNothing)
{
    Rig rig;
    Engine& e = rig.e();
    SetPlayWindowSize(e, 9000, 6000); // not armed yet
    EXPECT_EQ(e.fieldWidth(), 697);

    ArmLayout(e);
    e.play.layout.minimized = true;
    SetPlayWindowSize(e, 2400, 450); // what a minimised window may report
    EXPECT_EQ(e.fieldWidth(), 697);
    // 9000 is from the call made before arming. Had the 2400 been recorded, the next pass would
    // scale from a size the controls never had.
    EXPECT_EQ(e.formWidth, 9000) << "the layout still knows the size it was made for";

    e.play.layout.minimized = false;
    // With minimized cleared, the resizing flag alone has to stop FormResize.
    e.resizing = true;
    FormResize(e);
    EXPECT_EQ(e.fieldWidth(), 697);
}

TEST(Layout, PassesAreRelativeSoABigAndBackPairKeepsProportions)
{
    Rig rig;
    Engine& e = rig.e();
    ArmLayout(e);
    SetPlayWindowSize(e, kFormDesignWidth * 2, kFormDesignHeight * 2);
    EXPECT_EQ(e.fieldWidth(), 697 * 2);
    EXPECT_EQ(e.fieldHeight(), 393 * 2);
    SetPlayWindowSize(e, kFormDesignWidth, kFormDesignHeight);
    EXPECT_EQ(placeOf(e, "picBack"), (Place{2640, 1200, 10455, 5895}));
    EXPECT_EQ(e.fieldWidth(), 697);
}

TEST(Layout, TheFieldKeepsItsPictureWhereItStillFits)
{
    Rig rig;
    Engine& e = rig.e();
    e.field.picBack.row(5)[7] = 0xFF123456;
    // This pixel lies outside the 618 x 387 field that an 800 x 600 screen leaves, so only the one
    // at (7, 5) can be checked afterwards.
    e.field.picBack.row(390)[690] = 0xFF654321;
    loadOn(e, 800, 600);
    EXPECT_EQ(e.field.picBack.at(7, 5), 0xFF123456u);
}

TEST(Layout, AFieldOfAnotherSizeIsStretchedBackToItsPlace)
{
    Rig rig;
    Engine& e = rig.e();
    const int32_t w = e.fieldWidth(), h = e.fieldHeight();
    // Two by two pixels, one colour a quarter: each quarter of the field takes its colour.
    e.field.picBack = Surface(2, 2);
    // Row by row: top left, top right, bottom left, bottom right, matching the four corners read
    // below.
    const uint32_t quarters[] = {0xFF110000, 0xFF002200, 0xFF000033, 0xFF444444};
    std::copy(std::begin(quarters), std::end(quarters), e.field.picBack.pixels.begin());
    e.field.picFore = Surface(3, 1, 0xFF555555);
    StretchFieldToLayout(e);
    ASSERT_EQ(e.fieldWidth(), w);
    ASSERT_EQ(e.fieldHeight(), h);
    EXPECT_EQ(e.field.picBack.at(0, 0), quarters[0]);
    EXPECT_EQ(e.field.picBack.at(w - 1, 0), quarters[1]);
    EXPECT_EQ(e.field.picBack.at(0, h - 1), quarters[2]);
    EXPECT_EQ(e.field.picBack.at(w - 1, h - 1), quarters[3]);
    EXPECT_EQ(e.field.picFore.width, w);
    EXPECT_EQ(e.field.picFore.height, h);
    EXPECT_EQ(e.field.picFore.at(w / 2, h / 2), 0xFF555555u);
}

} // namespace
} // namespace zb
