#include "present/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zb {

bool IsZoomChoice(int32_t percent)
{
    return std::any_of(std::begin(kZoomChoices), std::end(kZoomChoices),
                       [percent](const ZoomChoice& c) { return c.percent == percent; });
}

double FitFactor(int32_t w, int32_t h, int32_t roomW, int32_t roomH)
{
    if (w <= 0 || h <= 0 || roomW <= 0 || roomH <= 0)
        return 0;
    return std::min(double(roomW) / w, double(roomH) / h);
}

double WindowZoom(int32_t percent, int32_t w, int32_t h, int32_t roomW, int32_t roomH)
{
    const double fits = FitFactor(w, h, roomW, roomH);
    const double wanted = percent == kZoomFit ? fits : percent / 100.0;
    // No screen known: the chosen zoom as it is.
    if (fits <= 0)
        return std::max(1.0, wanted);
    return std::max(1.0, std::min(wanted, fits));
}

Presentation PresentIn(int32_t w, int32_t h, int32_t roomW, int32_t roomH, double devicePixelRatio,
                       bool wholeSteps)
{
    double scale = FitFactor(w, h, roomW, roomH);
    if (scale <= 0)
        return {};
    if (wholeSteps && devicePixelRatio > 0) {
        // One device pixel to a content pixel would leave most of the room empty: whole steps
        // start at two.
        const double pixels = std::floor(scale * devicePixelRatio + 1e-9);
        if (pixels >= 2 && pixels / devicePixelRatio >= 1)
            scale = pixels / devicePixelRatio;
    }
    return {scale, static_cast<int32_t>(std::lround((roomW - w * scale) / 2)),
            static_cast<int32_t>(std::lround((roomH - h * scale) / 2))};
}

std::vector<int32_t> NearestSamples(int32_t from, int32_t to)
{
    std::vector<int32_t> samples(static_cast<size_t>(std::max(0, to)));
    for (int32_t i = 0; i < to; ++i)
        samples[i] = static_cast<int32_t>((2 * int64_t(i) + 1) * from / (2 * int64_t(to)));
    return samples;
}

namespace {
// Screen buffers hold opaque pixels; a field pixel's alpha byte is not a transparency.
constexpr uint32_t kOpaque = 0xFF000000;
} // namespace

void StretchNearest(const Surface& src, std::span<const int32_t> xs, std::span<const int32_t> ys,
                    uint32_t* dst, ptrdiff_t stride)
{
    const size_t w = xs.size();
    const uint32_t* previous = nullptr;
    int32_t previousRow = -1;
    for (const int32_t y : ys) {
        // A field row shown on several screen rows is worked out once and copied.
        if (y == previousRow) {
            std::memcpy(dst, previous, w * sizeof(uint32_t));
        } else {
            // xs rises by runs: each field pixel is read once and written over its run.
            const uint32_t* row = src.row(y);
            size_t x = 0;
            while (x < w) {
                const int32_t from = xs[x];
                const uint32_t v = row[from] | kOpaque;
                do
                    dst[x++] = v;
                while (x < w && xs[x] == from);
            }
            previousRow = y;
        }
        previous = dst;
        dst += stride;
    }
}

} // namespace zb
