// The row kernels behind DrawSprite work in vector windows with an overlapping last window;
// these cases check every row width from 0 to 40 against the pixel-by-pixel rule, for pairs
// of unequal sizes (two passes) and without the mask pass.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "present/draw.h"

namespace zb {
namespace {

void checkEveryRowWidth()
{
    std::mt19937 gen(11);
    auto noise = [&](int32_t w, int32_t h) {
        Surface s(w, h);
        for (uint32_t& p : s.pixels)
            p = gen();
        return s;
    };
    for (int32_t w = 0; w <= 40; ++w) {
        for (int round = 0; round < 12; ++round) {
            const bool maskPass = round % 3 != 0;
            const int32_t h = 1 + gen() % 4;
            const Surface base = noise(w, h);
            const Surface mask = noise(std::max(0, w + int32_t(gen() % 5) - 2), 1 + gen() % 4);
            Surface dest = noise(45, 6);
            const int32_t x = int32_t(gen() % 60) - 20, y = int32_t(gen() % 8) - 2;
            Surface expect = dest;
            auto apply = [&](const Surface& s, auto op) {
                for (int32_t j = 0; j < s.height; ++j)
                    for (int32_t i = 0; i < s.width; ++i)
                        if (x + i >= 0 && x + i < dest.width && y + j >= 0 && y + j < dest.height) {
                            uint32_t& d = expect.row(y + j)[x + i];
                            d = op(d, s.at(i, j));
                        }
            };
            if (maskPass)
                apply(mask, [](uint32_t d, uint32_t s) { return d & s; });
            apply(base, [](uint32_t d, uint32_t s) { return d | s; });
            DrawSprite(dest, base, mask, x, y, maskPass);
            ASSERT_EQ(dest.pixels, expect.pixels) << "width " << w << " round " << round;
        }
    }
}

TEST(DrawSprite, EveryRowWidthMatchesThePixelRule)
{
    checkEveryRowWidth();
    UseBaseRowKernels(true); // the same with the kernels of a processor without wide vectors
    checkEveryRowWidth();
    UseBaseRowKernels(false);
}

// A loaded pair's mask notes the runs its sprite changes; the drawing through them must be
// the drawing of every pixel on an opaque field, at every clip, with gaps of every width.
void checkDrawnRuns()
{
    std::mt19937 gen(5);
    auto opaque = [&](Surface& s) {
        for (uint32_t& p : s.pixels)
            p = 0xFF000000u | gen();
    };
    for (int round = 0; round < 300; ++round) {
        const int32_t w = 1 + int32_t(gen() % 40), h = 1 + int32_t(gen() % 6);
        Surface base(w, h), mask(w, h);
        opaque(base);
        opaque(mask);
        // Stretches of see-through pixels (white mask, black base) between drawn ones, some
        // drawn ones with a white mask and a coloured base.
        for (size_t i = 0; i < base.pixels.size();) {
            const size_t end = std::min(base.pixels.size(), i + 1 + gen() % 12);
            const unsigned kind = gen() % 3;
            for (; i < end; ++i) {
                if (kind != 2)
                    mask.pixels[i] = 0xFFFFFFFFu;
                if (kind == 0)
                    base.pixels[i] = 0xFF000000u;
            }
        }
        Surface noted = mask;
        NoteDrawnRuns(base, noted);
        Surface dest(45, 8);
        opaque(dest);
        Surface every = dest;
        const int32_t x = int32_t(gen() % 70) - 25, y = int32_t(gen() % 12) - 4;
        DrawSprite(dest, base, noted, x, y, true);
        DrawSprite(every, base, mask, x, y, true);
        ASSERT_EQ(dest.pixels, every.pixels) << "round " << round;
    }
}

TEST(DrawSprite, DrawnRunsChangeWhatEveryPixelChanges)
{
    checkDrawnRuns();
    UseBaseRowKernels(true);
    checkDrawnRuns();
    UseBaseRowKernels(false);
}

TEST(NoteDrawnRuns, SkipsSeeThroughRowsAndWideGaps)
{
    // '.': white mask over a black base; '#': a pixel the sprite changes.
    const struct {
        const char* row;
        std::vector<std::pair<int32_t, int32_t>> runs;
    } cases[] = {
        {"..........", {}},
        {"##########", {{0, 10}}},
        {".###......", {{1, 4}}},
        {"#......#..", {{0, 8}}},               // a gap of 6: drawn through
        {"#........#", {{0, 1}, {9, 10}}},      // a gap of 8: left out
        {"..#........##.", {{2, 3}, {11, 13}}}, // ends that see through
    };
    for (const auto& c : cases) {
        const auto w = static_cast<int32_t>(std::strlen(c.row));
        Surface base(w, 2, 0xFF000000u), mask(w, 2, 0xFFFFFFFFu);
        for (int32_t x = 0; x < w; ++x)
            if (c.row[x] == '#')
                base.row(1)[x] = 0xFF123456u;
        NoteDrawnRuns(base, mask);
        ASSERT_EQ(mask.runStart.size(), 3u) << c.row;
        EXPECT_EQ(mask.runStart[1], 0) << "the first row is all see-through";
        std::vector<std::pair<int32_t, int32_t>> got;
        for (int32_t k = mask.runStart[1]; k < mask.runStart[2]; ++k)
            got.emplace_back(mask.runs[k].begin, mask.runs[k].end);
        EXPECT_EQ(got, c.runs) << c.row;
    }
    // Pictures of different sizes are drawn whole.
    Surface base(4, 2, 0xFF000000u), mask(5, 2, 0xFFFFFFFFu);
    NoteDrawnRuns(base, mask);
    EXPECT_TRUE(mask.runStart.empty());
}

} // namespace
} // namespace zb
