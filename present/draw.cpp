// Drawing the field: sprite compositing with vector row kernels chosen for the processor,
// clearing the surfaces and presenting the finished frame.
#include "present/draw.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/engine.h"
#include "present/processor.h"

namespace zb {

namespace {

// The part of a w x h picture at (x, y) that lies on dest.
struct Clip {
    int32_t srcX, srcY, dstX, dstY, w, h;
    bool empty() const { return w <= 0 || h <= 0; }
};

Clip clipTo(const Surface& dest, const Surface& src, int32_t x, int32_t y)
{
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(x) + src.width, dest.width);
    const int64_t y1 = std::min<int64_t>(int64_t(y) + src.height, dest.height);
    return {int32_t(x0 - x), int32_t(y0 - y),  int32_t(x0),
            int32_t(y0),     int32_t(x1 - x0), int32_t(y1 - y0)};
}

// Row kernels over a clipped block: w pixels by h rows, each pointer advancing by its own
// stride. A row is done in whole vector windows; the last window is placed to end at the
// row's end, overlapping the one before, and is computed from the row as it was, so both
// write the same values there and no pixel is done one at a time (most sprite rows are
// narrower than 16 pixels).

// Vector values never cross a call boundary here (everything below is inlined into the
// kernels), so the warning about their calling convention without AVX does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
using V4 = uint32_t __attribute__((vector_size(16)));
using V8 = uint32_t __attribute__((vector_size(32)));

template <typename V>
[[gnu::always_inline]] inline V load(const uint32_t* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename V>
[[gnu::always_inline]] inline void store(uint32_t* p, const V& v)
{
    std::memcpy(p, &v, sizeof v);
}

template <typename V>
constexpr int32_t lanesOf = int32_t(sizeof(V) / sizeof(uint32_t));

// f(window, at) gives the new pixels of the window of type V read at offset `at`; w >= lanes.
template <typename V, typename F>
[[gnu::always_inline]] inline void windows(uint32_t* d, int32_t w, F f)
{
    const V last = f(load<V>(d + w - lanesOf<V>), w - lanesOf<V>);
    for (int32_t i = 0; i + lanesOf<V> < w; i += lanesOf<V>)
        store(d + i, f(load<V>(d + i), i));
    store(d + w - lanesOf<V>, last);
}

// Wide: the widest vector the kernel is built for (V8 only where AVX2 is there: without it
// the compiler would take a V8 apart pixel by pixel).
template <typename Wide, typename F>
[[gnu::always_inline]] inline void rowOf(uint32_t* d, int32_t w, F f)
{
    if (w >= lanesOf<Wide>)
        windows<Wide>(d, w, f);
    else if (w >= 4)
        windows<V4>(d, w, f);
    else
        for (int32_t i = 0; i < w; ++i)
            d[i] = f(d[i], i);
}

template <typename Wide>
[[gnu::always_inline]] inline void
andOrRowsOf(uint32_t* __restrict d, size_t dStride, const uint32_t* __restrict m,
            const uint32_t* __restrict b, size_t sStride, int32_t w, int32_t h)
{
    for (int32_t r = 0; r < h; ++r, d += dStride, m += sStride, b += sStride)
        rowOf<Wide>(d, w, [m, b](auto v, int32_t at) {
            using V = decltype(v);
            return (v & load<V>(m + at)) | load<V>(b + at);
        });
}

template <typename Wide, bool orPass>
[[gnu::always_inline]] inline void onePassRowsOf(uint32_t* __restrict d, size_t dStride,
                                                 const uint32_t* __restrict s, size_t sStride,
                                                 int32_t w, int32_t h)
{
    for (int32_t r = 0; r < h; ++r, d += dStride, s += sStride)
        rowOf<Wide>(d, w, [s](auto v, int32_t at) {
            const auto p = load<decltype(v)>(s + at);
            return orPass ? (v | p) : (v & p);
        });
}

void andOrRowsBase(uint32_t* d, size_t ds, const uint32_t* m, const uint32_t* b, size_t ss,
                   int32_t w, int32_t h)
{
    andOrRowsOf<V4>(d, ds, m, b, ss, w, h);
}
template <bool orPass>
void onePassRowsBase(uint32_t* d, size_t ds, const uint32_t* s, size_t ss, int32_t w, int32_t h)
{
    onePassRowsOf<V4, orPass>(d, ds, s, ss, w, h);
}

#ifdef ZB_AVX2
[[gnu::target("avx2")]] void andOrRowsAvx2(uint32_t* d, size_t ds, const uint32_t* m,
                                           const uint32_t* b, size_t ss, int32_t w, int32_t h)
{
    andOrRowsOf<V8>(d, ds, m, b, ss, w, h);
}
template <bool orPass>
[[gnu::target("avx2")]] void onePassRowsAvx2(uint32_t* d, size_t ds, const uint32_t* s, size_t ss,
                                             int32_t w, int32_t h)
{
    onePassRowsOf<V8, orPass>(d, ds, s, ss, w, h);
}
#endif

uint32_t* destStart(Surface& dest, const Clip& c)
{
    return dest.row(c.dstY) + c.dstX;
}
const uint32_t* srcStart(const Surface& src, const Clip& c)
{
    return src.row(c.srcY) + c.srcX;
}

} // namespace

struct RowKernels {
    void (*andOr)(uint32_t*, size_t, const uint32_t*, const uint32_t*, size_t, int32_t, int32_t);
    void (*onePass[2])(uint32_t*, size_t, const uint32_t*, size_t, int32_t, int32_t); // AND, OR
};

namespace {

const RowKernels kBaseKernels{andOrRowsBase, {onePassRowsBase<false>, onePassRowsBase<true>}};

const RowKernels& chooseKernels()
{
#ifdef ZB_AVX2
    static const RowKernels avx2{andOrRowsAvx2, {onePassRowsAvx2<false>, onePassRowsAvx2<true>}};
    if (ProcessorHasAvx2())
        return avx2;
#endif
    return kBaseKernels;
}

// Chosen once, as the program starts; a sprite's draw only follows the reference.
const RowKernels& kBestKernels = chooseKernels();

} // namespace

const RowKernels& BaseRowKernels()
{
    return kBaseKernels;
}

const RowKernels& BestRowKernels()
{
    return kBestKernels;
}

void DrawSprite(Surface& dest, const Surface& base, const Surface& mask, int32_t x, int32_t y,
                bool maskPass)
{
    DrawSpriteWith(kBestKernels, dest, base, mask, x, y, maskPass);
}

void DrawSpriteWith(const RowKernels& kernels, Surface& dest, const Surface& base,
                    const Surface& mask, int32_t x, int32_t y, bool maskPass)
{
    // A pair of equal sizes covers the same pixels in both passes: one fused pass per row
    // gives the same result as AND then OR, touching the destination once.
    if (maskPass && base.width == mask.width && base.height == mask.height) {
        const Clip c = clipTo(dest, base, x, y);
        if (c.empty())
            return;
        kernels.andOr(destStart(dest, c), size_t(dest.width), srcStart(mask, c), srcStart(base, c),
                      size_t(base.width), c.w, c.h);
        return;
    }
    if (maskPass) {
        const Clip c = clipTo(dest, mask, x, y);
        if (!c.empty())
            kernels.onePass[0](destStart(dest, c), size_t(dest.width), srcStart(mask, c),
                               size_t(mask.width), c.w, c.h);
    }
    const Clip c = clipTo(dest, base, x, y);
    if (!c.empty())
        kernels.onePass[1](destStart(dest, c), size_t(dest.width), srcStart(base, c),
                           size_t(base.width), c.w, c.h);
}

void DrawOnField(Engine& e, const Surface& base, const Surface& mask, int32_t x, int32_t y)
{
    DrawSprite(e.field.picBack, base, mask, x, y, !e.game.noTransparency);
}

void ClearBack(Field& field)
{
    if (!field.drawn)
        return;
    Surface& back = field.picBack;
    const uint32_t fill = pixelFromStoredColor(field.backColor);
    const Clip c = clipTo(back, field.backgroundPicture, 0, 0);
    if (c.empty()) {
        std::fill(back.pixels.begin(), back.pixels.end(), fill);
        return;
    }
    // The picture's rows are copied and only what it leaves uncovered is filled, so each
    // pixel is written once.
    for (int32_t r = 0; r < c.h; ++r) {
        uint32_t* row = back.row(r);
        std::memcpy(row, field.backgroundPicture.row(r), sizeof(uint32_t) * c.w);
        std::fill(row + c.w, row + back.width, fill);
    }
    std::fill(back.pixels.begin() + size_t(c.h) * back.width, back.pixels.end(), fill);
}

void ClearSurfaces(Field& field)
{
    ClearBack(field);
    std::fill(field.picFore.pixels.begin(), field.picFore.pixels.end(), pixelFromStoredColor(0));
}

void PresentFrame(Engine& e)
{
    Field& f = e.field;
    f.picBackVisible = e.game.flicker;
    f.picForeVisible = !e.game.flicker;
    if (e.game.flicker || !f.drawn)
        return;
    if (f.picFore.width != f.picBack.width || f.picFore.height != f.picBack.height)
        f.picFore = Surface(f.picBack.width, f.picBack.height);
    // The finished frame changes places with the shown one instead of being copied: the
    // next frame's ClearBack paints over all of picBack before anything is drawn on it.
    std::swap(f.picFore, f.picBack);
}

} // namespace zb
