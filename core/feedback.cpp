// Tinting a sprite's picture for a flash.
#include "core/feedback.h"

namespace zb {

// Tints a copy, only over the area both pictures share, so pixels beyond a smaller mask keep the
// base's colours.
Surface TintedPicture(const Surface& base, const Surface& mask, uint32_t color, int32_t strength)
{
    Surface tinted = base;
    // Above 100, the unsigned 100 - s below would wrap.
    const uint32_t s = static_cast<uint32_t>(strength < 0 ? 0 : strength > 100 ? 100 : strength);
    auto channel = [s](uint32_t from, uint32_t to) {
        // Adding 50 rounds to nearest: 100 towards 255 at 40 percent gives 16250 / 100 = 162.
        return (from * (100 - s) + to * s + 50) / 100;
    };
    for (int32_t y = 0; y < base.height && y < mask.height; ++y)
        for (int32_t x = 0; x < base.width && x < mask.width; ++x) {
            if ((mask.at(x, y) & 0xFFFFFFu) == 0xFFFFFFu)
                continue; // the field shows through here
            const uint32_t p = base.at(x, y);
            // Alpha stays the base's; the top byte of color is not used.
            uint32_t out = p & 0xFF000000u;
            for (int shift : {16, 8, 0})
                out |= channel((p >> shift) & 0xFF, (color >> shift) & 0xFF) << shift;
            tinted.row(y)[x] = out;
        }
    return tinted;
}

} // namespace zb
