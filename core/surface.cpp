// The part of a sprite pair that can change the field.
#include "core/surface.h"

#include <algorithm>

namespace zb {

// Loops over the mask's size and reads the base at the same coordinates unchecked, hence the need
// for equal sizes.
PixelRect ChangedPart(const Surface& base, const Surface& mask)
{
    constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
    // Inverted bounds, so the first pixel found sets all four edges.
    int32_t left = mask.width, right = -1, top = mask.height, bottom = -1;
    for (int32_t y = 0; y < mask.height; ++y)
        for (int32_t x = 0; x < mask.width; ++x)
            if (mask.at(x, y) != kWhite || base.at(x, y) != kBlack) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    // Both edges are inclusive: columns 2 to 5 give w = 4.
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace zb
