// The row kernels behind DrawSprite work in vector windows with an overlapping last window,
// with a loop of its own for each count of windows up to eight; these cases check every row
// width from 0 to 80 against the pixel-by-pixel rule, for pairs of equal sizes (one fused
// pass), of unequal sizes (two passes) and without the mask pass.
#include <gtest/gtest.h>

#include <random>

#include "present/draw.h"

namespace zb {
namespace {

void checkEveryRowWidth(const RowKernels& kernels)
{
    std::mt19937 gen(11);
    auto noise = [&](int32_t w, int32_t h) {
        Surface s(w, h);
        for (uint32_t& p : s.pixels)
            p = gen();
        return s;
    };
    for (int32_t w = 0; w <= 80; ++w) {
        for (int round = 0; round < 12; ++round) {
            const bool maskPass = round % 3 != 0, sameSize = round % 3 == 1;
            const int32_t h = 1 + gen() % 4;
            const Surface base = noise(w, h);
            const Surface mask =
                sameSize ? noise(w, h)
                         : noise(std::max(0, w + int32_t(gen() % 5) - 2), 1 + gen() % 4);
            Surface dest = noise(90, 6);
            // Whole rows in half the rounds, clipped at either edge in the others.
            const int32_t x = round % 2 ? int32_t(gen() % 120) - 20 : int32_t(gen() % 10),
                          y = int32_t(gen() % 8) - 2;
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
            DrawSpriteWith(kernels, dest, base, mask, x, y, maskPass);
            ASSERT_EQ(dest.pixels, expect.pixels) << "width " << w << " round " << round;
        }
    }
}

TEST(DrawSprite, EveryRowWidthMatchesThePixelRule)
{
    checkEveryRowWidth(BestRowKernels());
    checkEveryRowWidth(BaseRowKernels()); // a processor without wide vectors
}

} // namespace
} // namespace zb
