// The window's zoom: the factor a choice gives, where scaled content goes, and the stretch of
// the field by nearest samples.
#include <gtest/gtest.h>

#include <cmath>

#include "present/layout.h"
#include "present/zoom.h"

namespace zb {
namespace {

TEST(Zoom, TheWindowTakesTheChoiceAsFarAsTheScreenAllows)
{
    struct Case {
        int32_t percent;
        int32_t roomW, roomH;
        double zoom;
    } cases[] = {
        {100, 1920, 1080, 1.0},
        {150, 1920, 1080, 1.5},
        {200, 1920, 1080, 1080.0 / 609}, // 200 % would not fit: as large as fits
        {300, 4000, 3000, 3.0},
        {kZoomFit, 1920, 1080, 1080.0 / 609},
        {kZoomFit, 1200, 1000, 1200.0 / 902},
        {kZoomFit, 800, 600, 1.0}, // smaller than the design: the layout's shrink, no zoom
        {200, 0, 0, 2.0},          // no screen known
        {kZoomFit, 0, 0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(WindowZoom(c.percent, 902, 609, c.roomW, c.roomH), c.zoom)
            << c.percent << "% in " << c.roomW << " x " << c.roomH;
}

TEST(Zoom, AWindowIsKeptInsideTheScreensArea)
{
    struct Case {
        int32_t at, size, areaStart, areaSize, kept;
    } cases[] = {
        {100, 800, 0, 1920, 100},      // inside: stays
        {1500, 800, 0, 1920, 1120},    // runs off the far edge: moved back
        {-50, 800, 0, 1920, 0},        // off the near edge
        {-50, 900, 24, 800, 24},       // longer than the area: at its start (a panel above)
        {2000, 100, 1920, 1920, 2000}, // a second screen's area
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepInside(c.at, c.size, c.areaStart, c.areaSize), c.kept) << c.at;
}

TEST(Zoom, ContentIsCentredFittedOrInWholeDevicePixelSteps)
{
    struct Case {
        int32_t roomW, roomH;
        double ratio;
        bool whole;
        Presentation shown;
    } cases[] = {
        {902, 609, 1, false, {1, 0, 0}},
        {1804, 1218, 1, false, {2, 0, 0}},
        // Fitted to the height; centred across.
        {1920, 1061, 1, false, {1061.0 / 609, 174, 0}},
        // Whole steps: 3 device pixels of the room per content pixel, centred both ways.
        {3000, 1975, 1, true, {3, 147, 74}},
        // A single device pixel is no step: fitted.
        {1920, 1061, 1, true, {1061.0 / 609, 174, 0}},
        // At ratio 1.5 the step is 2 device pixels: 4/3 room pixels.
        {1920, 1061, 1.5, true, {4.0 / 3, 359, 125}},
        // No whole step of at least 1 fits: fitted instead.
        {1000, 700, 1.5, true, {1000.0 / 902, 0, 12}},
        {0, 0, 1, false, {}},
    };
    for (const Case& c : cases) {
        const Presentation p = PresentIn(902, 609, c.roomW, c.roomH, c.ratio, c.whole);
        EXPECT_DOUBLE_EQ(p.scale, c.shown.scale) << c.roomW << " x " << c.roomH;
        EXPECT_EQ(p.left, c.shown.left) << c.roomW << " x " << c.roomH;
        EXPECT_EQ(p.top, c.shown.top) << c.roomW << " x " << c.roomH;
    }
}

TEST(Zoom, OnlyTheOfferedChoicesAreZooms)
{
    for (int32_t percent : {0, 100, 150, 200, 300})
        EXPECT_TRUE(IsZoomChoice(percent)) << percent;
    for (int32_t percent : {-100, 50, 125, 250, 400})
        EXPECT_FALSE(IsZoomChoice(percent)) << percent;
}

// Each source pixel covers one run of destination pixels, in order, all of them shown, with
// runs of the two lengths around the factor.
TEST(Zoom, NearestSamplesShowEverySourcePixelInEvenRuns)
{
    for (auto [from, to] : {std::pair{697, 697},
                            {697, 1046},
                            {697, 1394},
                            {697, 2091},
                            {393, 590},
                            {393, 492},
                            {393, 1179},
                            {618, 697}}) {
        const std::vector<int32_t> s = NearestSamples(from, to);
        ASSERT_EQ(s.size(), size_t(to));
        std::vector<int32_t> runs(size_t(from), 0);
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(s[i] >= 0 && s[i] < from);
            if (i > 0) {
                ASSERT_TRUE(s[i] == s[i - 1] || s[i] == s[i - 1] + 1) << from << " to " << to;
            }
            ++runs[size_t(s[i])];
        }
        const double k = double(to) / from;
        for (int32_t run : runs) {
            EXPECT_GE(run, int32_t(std::floor(k))) << from << " to " << to;
            EXPECT_LE(run, int32_t(std::ceil(k))) << from << " to " << to;
        }
    }
}

TEST(Zoom, AStretchRepeatsWholePixelsAndRows)
{
    // Field pixels with any alpha byte come out opaque, as a screen buffer holds them.
    Surface src(3, 2);
    const uint32_t colours[2][3] = {{0x00000001, 0x7F000002, 0xFF000003}, {4, 5, 6}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            src.row(y)[x] = colours[y][x];
    // 3 x 2 over 6 x 3, into rows 8 pixels apart whose spare pixels stay untouched.
    std::vector<uint32_t> dst(8 * 3, 0xEE);
    StretchNearest(src, NearestSamples(3, 6), NearestSamples(2, 3), dst.data(), 8);
    // The middle row's centre (1.5 of 3) lies on the border of the two source rows: it takes
    // the lower one.
    constexpr uint32_t a = 0xFF000000;
    const std::vector<uint32_t> expected = {a | 1, a | 1, a | 2, a | 2, a | 3, a | 3, 0xEE, 0xEE, //
                                            a | 4, a | 4, a | 5, a | 5, a | 6, a | 6, 0xEE, 0xEE, //
                                            a | 4, a | 4, a | 5, a | 5, a | 6, a | 6, 0xEE, 0xEE};
    EXPECT_EQ(dst, expected);

    // A part, as a window repaints part of the field: the same pixels as the whole stretch
    // there, nothing written around it.
    const std::vector<int32_t> xs = NearestSamples(3, 6), ys = NearestSamples(2, 3);
    std::vector<uint32_t> part(8 * 3, 0xEE);
    StretchNearest(src, std::span(xs).subspan(1, 3), std::span(ys).subspan(1, 2),
                   part.data() + 8 + 1, 8);
    const std::vector<uint32_t> expectedPart = {
        0xEE, 0xEE,  0xEE,  0xEE,  0xEE, 0xEE, 0xEE, 0xEE, //
        0xEE, a | 4, a | 5, a | 5, 0xEE, 0xEE, 0xEE, 0xEE, //
        0xEE, a | 4, a | 5, a | 5, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(part, expectedPart);
}

TEST(Zoom, EveryStretchedPixelIsTheFieldPixelUnderIt)
{
    // Rows long enough for the processor's wide path, and widths that leave a tail.
    Surface src(53, 5);
    for (size_t i = 0; i < src.pixels.size(); ++i)
        src.pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0x00FFFFFF;
    for (int32_t to : {53, 106, 126, 159, 160, 37, 20}) {
        SCOPED_TRACE(testing::Message() << "53 to " << to);
        const std::vector<int32_t> xs = NearestSamples(53, to), ys = NearestSamples(5, 7);
        std::vector<uint32_t> dst(size_t(to) * 7);
        StretchNearest(src, xs, ys, dst.data(), to);
        for (size_t y = 0; y < ys.size(); ++y)
            for (size_t x = 0; x < xs.size(); ++x)
                ASSERT_EQ(dst[y * to + x], src.at(xs[x], ys[y]) | 0xFF000000) << x << ", " << y;
    }
}

} // namespace
} // namespace zb
