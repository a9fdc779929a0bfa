// The window's zoom: its choices, fitting content into a room, and stretching the field
// onto the screen nearest-neighbour with a row kernel chosen for the processor.
#include "present/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "present/processor.h"

#ifdef ZB_AVX2
#include <immintrin.h>
#endif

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

// Screen pixels [from, to) of a row: the field pixel under each.
void stretchPixels(const uint32_t* row, const int32_t* xs, uint32_t* dst, size_t from, size_t to)
{
    for (size_t x = from; x < to; ++x)
        dst[x] = row[xs[x]] | kOpaque;
}

using StretchRow = void (*)(const uint32_t* row, int32_t rowWidth, const int32_t* xs, uint32_t* dst,
                            size_t w);

void stretchRowBase(const uint32_t* row, int32_t, const int32_t* xs, uint32_t* dst, size_t w)
{
    stretchPixels(row, xs, dst, 0, w);
}

#ifdef ZB_AVX2
// Eight screen pixels at a time: where their field pixels lie within eight of the first one's
// (a zoom that does not shrink), one load and one shuffle serve them all.
[[gnu::target("avx2")]] void stretchRowAvx2(const uint32_t* row, int32_t rowWidth,
                                            const int32_t* xs, uint32_t* dst, size_t w)
{
    const __m256i opaque = _mm256_set1_epi32(static_cast<int32_t>(kOpaque));
    size_t x = 0;
    for (; x + 8 <= w; x += 8) {
        const int32_t first = xs[x];
        if (first + 8 > rowWidth || xs[x + 7] - first >= 8)
            break;
        const __m256i at = _mm256_sub_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xs + x)), _mm256_set1_epi32(first));
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x),
                            _mm256_or_si256(_mm256_permutevar8x32_epi32(pixels, at), opaque));
    }
    stretchPixels(row, xs, dst, x, w);
}
#endif

// Chosen once, for the processor the program runs on.
StretchRow bestStretchRow()
{
#ifdef ZB_AVX2
    if (ProcessorHasAvx2())
        return stretchRowAvx2;
#endif
    return stretchRowBase;
}

const StretchRow stretchRow = bestStretchRow();

} // namespace

void StretchNearest(const Surface& src, std::span<const int32_t> xs, std::span<const int32_t> ys,
                    uint32_t* dst, ptrdiff_t stride)
{
    const size_t w = xs.size();
    // Samples rise by one or stay: columns shown once each are the row as it is, made opaque.
    const bool unscaled = w > 0 && size_t(xs.back() - xs.front()) == w - 1;
    const uint32_t* previous = nullptr;
    int32_t previousRow = -1;
    for (const int32_t y : ys) {
        // A field row shown on several screen rows is worked out once and copied.
        if (y == previousRow) {
            std::memcpy(dst, previous, w * sizeof(uint32_t));
        } else if (unscaled) {
            const uint32_t* row = src.row(y) + xs.front();
            for (size_t i = 0; i < w; ++i)
                dst[i] = row[i] | 0xFF000000u;
            previousRow = y;
        } else {
            stretchRow(src.row(y), src.width, xs.data(), dst, w);
            previousRow = y;
        }
        previous = dst;
        dst += stride;
    }
}

} // namespace zb
