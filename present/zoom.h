// The window's zoom: its choices, fitting content into a room, and stretching the field
// onto the screen nearest-neighbour.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/surface.h"

namespace zb {

// The zoom of the main window: a percentage of the laid-out size, or fitted to the screen.
inline constexpr int32_t kZoomFit = 0;
inline constexpr int32_t kZoomDefault = 100;

struct ZoomChoice {
    int32_t percent;
    const char* text;
};
// The choices the options dialog offers, in its order.
inline constexpr ZoomChoice kZoomChoices[] = {
    {kZoomFit, "Fit to screen"}, {100, "100 %"}, {150, "150 %"}, {200, "200 %"}, {300, "300 %"}};

// A stored zoom that is one of the choices.
bool IsZoomChoice(int32_t percent);

// The largest factor that shows content of w x h inside a room of roomW x roomH; 0 for an
// empty content or room.
double FitFactor(int32_t w, int32_t h, int32_t roomW, int32_t roomH);

// The factor of the window in its normal state, for content of w x h and the room the screen
// leaves for it: the chosen zoom, or fitted to the room, never beyond what fits and never
// below 1 (a screen smaller than the design is the layout's shrink, not a zoom).
double WindowZoom(int32_t percent, int32_t w, int32_t h, int32_t roomW, int32_t roomH);

// Where content of w x h goes in a room: scaled by `scale`, its top-left at (left, top),
// centred.
struct Presentation {
    double scale = 1;
    int32_t left = 0;
    int32_t top = 0;
};
// wholeSteps: the scale is a whole number of device pixels per content pixel (devicePixelRatio
// device pixels to a room pixel), at least two and at least 1 room pixel, where one fits;
// otherwise fitted.
Presentation PresentIn(int32_t w, int32_t h, int32_t roomW, int32_t roomH, double devicePixelRatio,
                       bool wholeSteps);

// Stretching `from` pixels over `to`: the source pixel each destination pixel shows, the one
// under its centre. Every source pixel then covers a whole run of destination pixels, and runs
// differ by at most one.
std::vector<int32_t> NearestSamples(int32_t from, int32_t to);

// Writes `src` stretched over xs.size() x ys.size() opaque pixels at `dst`, rows `stride`
// pixels apart; xs and ys come from NearestSamples, or are parts of them for a part of the
// picture.
void StretchNearest(const Surface& src, std::span<const int32_t> xs, std::span<const int32_t> ys,
                    uint32_t* dst, ptrdiff_t stride);

} // namespace zb
