// DrawSprite, the centring rule, the clear and the presentation on tiny surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "core/numbers.h"
#include "present/draw.h"
#include "support/fakes.h"

namespace zb::test {
namespace {

// A surface from rows of hex digits: each digit d is the pixel value d * 0x11111111.
Surface grid(std::vector<std::string> rows)
{
    // The width comes from the first row, so there must be at least one row and the others must be
    // no shorter.
    Surface s(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            s.row(y)[x] = std::stoul(std::string(1, rows[y][x]), nullptr, 16) * 0x11111111u;
    // Repeating a digit through the pixel keeps AND and OR readable: c is 0xCCCCCCCC, and
    // combining two such pixels gives another repeated digit, which rowsOf can turn back into one
    // character.
    return s;
}

// Turns a surface back into digit rows, the inverse of grid. A pixel that is not one repeated
// digit, such as 0xFF112233, becomes '?', so it cannot pass for a valid digit.
std::vector<std::string> rowsOf(const Surface& s)
{
    std::vector<std::string> rows;
    const char* hex = "0123456789abcdef";
    for (int32_t y = 0; y < s.height; ++y) {
        std::string r;
        for (int32_t x = 0; x < s.width; ++x)
            r += s.at(x, y) % 0x11111111u == 0 ? hex[s.at(x, y) / 0x11111111u] : '?';
        rows.push_back(r);
    }
    return rows;
}

TEST(DrawSprite, MaskAndsThenBaseOrs)
{
    // 7 & c | 1 = 5 and 7 & 3 | 8 = b; the other order would give 4 and 3.
    Surface dest = grid({"7777", "7777", "7777"});
    const Surface mask = grid({"c3", "f0"});
    const Surface base = grid({"18", "00"});
    DrawSprite(dest, base, mask, 1, 1, true);
    // The lower row shows the two plain cases: mask f with base 0 keeps the 7, mask 0 with base 0
    // clears it.
    EXPECT_EQ(rowsOf(dest), (std::vector<std::string>{"7777", "75b7", "7707"}));
}

TEST(DrawSprite, WithoutTheMaskPassTheBaseMixesWithTheBackground)
{
    Surface dest = grid({"3333", "3333"});
    const Surface mask = grid({"00", "00"});
    const Surface base = grid({"08", "40"});
    DrawSprite(dest, base, mask, 2, 0, false);
    // The zero mask has no effect here: 3 | 8 = b and 3 | 4 = 7. With the mask pass these pixels
    // would be 8 and 4, and their neighbours 0.
    EXPECT_EQ(rowsOf(dest), (std::vector<std::string>{"333b", "3373"}));
}

TEST(DrawSprite, ClipsAtEveryEdge)
{
    const Surface base = grid({"123", "456", "789"});
    // An all-zero mask clears whatever lies under the sprite, so the pixels inside show exactly
    // the base digits.
    const Surface mask(3, 3, 0);
    // The rows hold the picture as it should appear, with 0 as a filler outside the sprite. At
    // (-1, -1) the first row and column are cut off, leaving 56 over 89. The last two places are
    // near the limits of 32 bits, where adding the sprite size to x can overflow.
    struct Case {
        int32_t x, y;
        std::vector<std::string> rows;
    } cases[] = {
        {-1, -1, {"5600", "8900", "0000"}},
        {2, -2, {"0078", "0000", "0000"}},
        {3, 1, {"0000", "0001", "0004"}},
        {-2, 2, {"0000", "0000", "3000"}},
        {1, 0, {"0123", "0456", "0789"}},
        {4, 0, {"0000", "0000", "0000"}},
        {-3, 0, {"0000", "0000", "0000"}},
        {0, 3, {"0000", "0000", "0000"}},
        {-2147483647, -2147483647, {"0000", "0000", "0000"}},
        {2147483647, 2147483647, {"0000", "0000", "0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Surface dest = grid({"ffff", "ffff", "ffff"});
        DrawSprite(dest, base, mask, c.x, c.y, true);
        // The mask clears its rectangle, the base fills it: what is left shows the clipping.
        Surface expect = grid(c.rows);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                // The subtraction is done in 64 bits because 3 - (-2147483647) = 2147483650 does
                // not fit in 32.
                const bool inside =
                    x >= c.x && x - int64_t(c.x) < 3 && y >= c.y && y - int64_t(c.y) < 3;
                // Fillers outside the sprite become the untouched background, so the comparison
                // also catches writes beyond the rectangle.
                if (!inside)
                    expect.row(y)[x] = 0xFFFFFFFFu;
            }
        EXPECT_EQ(rowsOf(dest), rowsOf(expect));
    }
}

TEST(DrawSprite, BaseAndMaskKeepTheirOwnSizes)
{
    Surface dest = grid({"ffff", "ffff"});
    const Surface mask = grid({"0"});        // 1x1 mask
    const Surface base = grid({"11", "22"}); // 2x2 base
    DrawSprite(dest, base, mask, 1, 0, true);
    // Only (1, 0) lies under the 1x1 mask and becomes 1. The other base pixels are ORed onto f,
    // which stays f, so a mask stretched to the size of the base would show up here.
    EXPECT_EQ(rowsOf(dest), (std::vector<std::string>{"f1ff", "ffff"}));
    DrawSprite(dest, Surface(), Surface(), 0, 0, true); // empty pictures draw nothing
    EXPECT_EQ(rowsOf(dest), (std::vector<std::string>{"f1ff", "ffff"}));
}

TEST(DrawSprite, EqualSizedPairsMatchTheTwoPassRule)
{
    // Random pictures at random places, partly off the field, checked pixel by pixel.
    std::mt19937 gen(7);
    // The fixed seed makes a failing round repeatable. Pixels use all 32 bits, so the top byte is
    // checked like the colour bytes.
    auto noise = [&](int32_t w, int32_t h) {
        Surface s(w, h);
        for (uint32_t& p : s.pixels)
            p = gen();
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        const int32_t w = 1 + gen() % 20, h = 1 + gen() % 20;
        const Surface base = noise(w, h), mask = noise(w, h);
        Surface dest = noise(30, 17);
        // The cast comes before the subtraction because gen() is unsigned and would wrap instead
        // of going negative. x runs from -25 to 34 and y from -20 to 19, so some sprites miss the
        // 30 x 17 field completely.
        const int32_t x = int32_t(gen() % 60) - 25, y = int32_t(gen() % 40) - 20;
        Surface expect = dest;
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i)
                if (x + i >= 0 && x + i < 30 && y + j >= 0 && y + j < 17) {
                    uint32_t& d = expect.row(y + j)[x + i];
                    d = (d & mask.at(i, j)) | base.at(i, j);
                }
        DrawSprite(dest, base, mask, x, y, true);
        // Comparing the whole surface also proves that pixels outside the sprite are unchanged.
        ASSERT_EQ(dest.pixels, expect.pixels) << "round " << round;
    }
}

TEST(DrawSprite, APairDrawsOnlyThePartThatCanChangeAnOpaqueField)
{
    // Opaque pictures as loaded: a random inner block inside a border that is white in the
    // mask and black in the base, drawn at random places on an opaque field.
    std::mt19937 gen(5);
    auto opaqueNoise = [&](int32_t w, int32_t h) {
        Surface s(w, h);
        for (uint32_t& p : s.pixels)
            p = gen() | 0xFF000000u;
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        const int32_t w = 1 + gen() % 24, h = 1 + gen() % 12;
        Surface base = opaqueNoise(w, h), mask = opaqueNoise(w, h);
        // The inner block; empty in some rounds, where the pair changes nothing.
        const PixelRect inner{int32_t(gen() % w), int32_t(gen() % h), 0, 0};
        const int32_t iw = round % 10 ? 1 + int32_t(gen() % (w - inner.x)) : 0;
        const int32_t ih = 1 + int32_t(gen() % (h - inner.y));
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i)
                if (i < inner.x || i >= inner.x + iw || j < inner.y || j >= inner.y + ih) {
                    mask.row(j)[i] = 0xFFFFFFFFu;
                    base.row(j)[i] = 0xFF000000u;
                }
        const PixelRect part = ChangedPart(base, mask);
        if (iw == 0) {
            EXPECT_EQ(part.w, 0) << "round " << round;
        } else {
            EXPECT_EQ(std::tie(part.x, part.y, part.w, part.h), std::tie(inner.x, inner.y, iw, ih))
                << "round " << round;
        }
        mask.changedPart = part;
        Surface whole = opaqueNoise(30, 17), skipping = whole;
        const int32_t x = int32_t(gen() % 60) - 25, y = int32_t(gen() % 40) - 20;
        Surface plainMask = mask;
        plainMask.changedPart.reset();
        DrawSprite(whole, base, plainMask, x, y, true);
        DrawSprite(skipping, base, mask, x, y, true);
        ASSERT_EQ(skipping.pixels, whole.pixels) << "round " << round;
    }
}

TEST(DrawOnField, NoTransparencySkipsTheMask)
{
    Rig rig;
    Engine& e = rig.e();
    e.field.picBack = grid({"22", "22"});
    const Surface mask = grid({"0"});
    const Surface base = grid({"1"});
    DrawOnField(e, base, mask, 0, 0);
    // The first draw used the mask: 2 & 0 | 1 = 1. From here it is skipped, so the second gives 2
    // | 1 = 3.
    e.game.noTransparency = true;
    DrawOnField(e, base, mask, 1, 1);
    EXPECT_EQ(rowsOf(e.field.picBack), (std::vector<std::string>{"12", "23"}));
}

TEST(Centring, HalvesRoundToEven)
{
    struct Case {
        int32_t o, a, b, at;
    } cases[] = {{10, 5, 2, 12},  {10, 5, 4, 10}, {10, 4, 4, 10},
                 {0, 32, 40, -4}, {0, 1, 4, -2},  {0, 3, 0, 2}};
    // The position is o + a / 2 - b / 2, rounded only at the end: 10 + 2.5 - 1 = 11.5 becomes 12,
    // 10 + 2.5 - 2 = 10.5 becomes 10, and 0 + 0.5 - 2 = -1.5 becomes -2. Halving in integers first
    // would lose these halves.
    for (const Case& c : cases) {
        EXPECT_EQ(roundToInt32(CentreOn(c.o, c.a, c.b)), c.at) << c.o << " " << c.a << " " << c.b;
        EXPECT_EQ(roundToInt16(CentreOn(c.o, c.a, c.b)), c.at);
    }
}

TEST(StoredColor, ConvertsToAndFromPixels)
{
    // The stored form keeps red in the low byte and blue in the high one, the reverse of a pixel,
    // and has no alpha. So 0x123456 becomes 0xFF563412, and converting back drops the FF.
    struct Case {
        int32_t stored;
        uint32_t pixel;
    } cases[] = {{0, 0xFF000000u},        {0x0000FF, 0xFFFF0000u}, {0x00FF00, 0xFF00FF00u},
                 {0xFF0000, 0xFF0000FFu}, {0x123456, 0xFF563412u}, {0xFFFFFF, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(pixelFromStoredColor(c.stored), c.pixel);
        EXPECT_EQ(storedColorFromPixel(c.pixel), c.stored);
    }
}

TEST(ClearBack, FillsTheBackColourThenPutsTheBackgroundUnscaled)
{
    Field f;
    f.picBack = Surface(4, 3, 0x12345678);
    f.backColor = 0x0000FF; // red in the stored form
    ClearBack(f);
    EXPECT_EQ(f.picBack.at(3, 2), 0xFFFF0000u);
    SetFieldBackground(f, Surface(6, 2, 0xFF00FF00u)); // wider than the field: clipped
    ClearBack(f);
    EXPECT_EQ(f.picBack.at(3, 1), 0xFF00FF00u);
    EXPECT_EQ(f.picBack.at(3, 2), 0xFFFF0000u);
    SetFieldBackground(f, Surface(1, 5, 0xFF0000FFu)); // taller
    ClearBack(f);
    EXPECT_EQ(f.picBack.at(0, 2), 0xFF0000FFu);
    EXPECT_EQ(f.picBack.at(1, 0), 0xFFFF0000u);
}

// A field the window's layout reshaped (a screen smaller than the design) shows the background
// stretched as the field was: the picture made for the design's field still covers it all.
TEST(ClearBack, OnAReshapedFieldTheBackgroundIsStretchedAsTheFieldWas)
{
    const struct {
        int32_t w, h;
    } sizes[] = {{740, 335}, {600, 450}, {kFieldWidth, kFieldHeight}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        Field f;
        f.backColor = 0x0000FF;
        Surface picture(kFieldWidth, kFieldHeight, 0xFF00FF00u);
        picture.row(kFieldHeight - 1)[kFieldWidth - 1] = 0xFF0000FFu; // the ground's last pixel
        SetFieldBackground(f, picture);
        f.picBack = Surface(size.w, size.h);
        FollowFieldSize(f);
        ClearBack(f);
        EXPECT_EQ(std::count(f.picBack.pixels.begin(), f.picBack.pixels.end(), 0xFFFF0000u), 0)
            << "no back colour shows";
        EXPECT_EQ(f.picBack.at(size.w - 1, size.h - 1), 0xFF0000FFu);
        // A smaller picture covers the same share of the field as on the designed one.
        SetFieldBackground(f, Surface(kFieldWidth / 2, kFieldHeight, 0xFF00FF00u));
        ClearBack(f);
        EXPECT_EQ(f.picBack.at(size.w / 2 - 2, 0), 0xFF00FF00u);
        EXPECT_EQ(f.picBack.at(size.w / 2 + 1, 0), 0xFFFF0000u);
    }
}

TEST(PresentFrame, ShowsTheFinishedFrameUnlessFlicker)
{
    Rig rig;
    Engine& e = rig.e();
    e.field.picBack = Surface(3, 2, 0xFF010203u);
    e.field.picFore = Surface(3, 2, 0);
    e.game.flicker = true;
    PresentFrame(e);
    EXPECT_TRUE(e.field.picBackVisible);
    EXPECT_FALSE(e.field.picForeVisible);
    EXPECT_EQ(e.field.picFore.at(1, 1), 0u); // picBack is what shows in flicker mode
    e.game.flicker = false;
    // The pixels are copied before the call because only the size of picBack is relied on
    // afterwards, not its contents.
    const std::vector<uint32_t> drawn = e.field.picBack.pixels;
    PresentFrame(e);
    EXPECT_FALSE(e.field.picBackVisible);
    EXPECT_TRUE(e.field.picForeVisible);
    EXPECT_EQ(e.field.picFore.pixels, drawn);
    EXPECT_EQ(e.field.picBack.width, 3); // the next frame is drawn at the same size
    // After a resize both pictures must take the new size: 5 x 4 gives the 20 pixels expected
    // below, and picBack must be ready for the next frame at that size.
    e.field.picBack = Surface(5, 4, 7);  // a resized field
    PresentFrame(e);
    EXPECT_EQ(e.field.picFore.width, 5);
    EXPECT_EQ(e.field.picFore.pixels, std::vector<uint32_t>(20, 7u));
    EXPECT_EQ(e.field.picBack.width, 5);
    EXPECT_EQ(e.field.picBack.height, 4);
}

} // namespace
} // namespace zb::test
