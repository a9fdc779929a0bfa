/*
 * Lists, row by row, the spans of a sprite that can change the field, leaving out pixels where the
 * mask is white and the base opaque black. Row y owns the runs from runStart[y] up to runStart[y +
 * 1].
 */
#include "core/surface.h"

namespace zb {

void NoteDrawnRuns(const Surface& base, Surface& mask)
{
    mask.runs.clear();
    mask.runStart.clear();
    if (base.width != mask.width || base.height != mask.height || mask.empty())
        return;
    // A gap costs a run's set-up; one narrower than this is cheaper drawn.
    constexpr int32_t kNarrowGap = 8;
    auto unchanged = [&](int32_t x, int32_t y) {
        return mask.at(x, y) == 0xFFFFFFFFu && base.at(x, y) == 0xFF000000u;
    };
    for (int32_t y = 0; y < mask.height; ++y) {
        mask.runStart.push_back(static_cast<int32_t>(mask.runs.size()));
        for (int32_t x = 0; x < mask.width;) {
            if (unchanged(x, y)) {
                ++x;
                continue;
            }
            int32_t end = x + 1;
            while (end < mask.width && !unchanged(end, y))
                ++end;
            // Only a run of this same row may be extended: after x 0 to 5, one starting at 12 is
            // merged (gap 7), one at 13 is not.
            if (!mask.runs.empty() && mask.runStart.back() < int32_t(mask.runs.size()) &&
                x - mask.runs.back().end < kNarrowGap)
                mask.runs.back().end = end;
            else
                mask.runs.push_back({x, end});
            x = end;
        }
    }
    mask.runStart.push_back(static_cast<int32_t>(mask.runs.size()));
}

} // namespace zb
