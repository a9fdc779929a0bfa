// Drawing the field: sprite compositing with vector row kernels chosen for the processor,
// clearing the surfaces and presenting the finished frame.
#include "present/draw.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/engine.h"
#include "core/numbers.h"
#include "present/processor.h"
#include "present/zoom.h"

namespace zb {

namespace {

// The part of a picture drawn at (x, y) that lies on dest, of the picture's part `part`
// (srcX, srcY in the picture, dstX, dstY on dest).
struct Clip {
    int32_t srcX, srcY, dstX, dstY, w, h;
    bool empty() const { return w <= 0 || h <= 0; }
};

Clip clipTo(const Surface& dest, const PixelRect& part, int32_t x, int32_t y)
{
    const int64_t left = int64_t(x) + part.x, top = int64_t(y) + part.y;
    const int64_t x0 = std::max<int64_t>(left, 0), y0 = std::max<int64_t>(top, 0);
    const int64_t x1 = std::min<int64_t>(left + part.w, dest.width);
    const int64_t y1 = std::min<int64_t>(top + part.h, dest.height);
    return {int32_t(x0 - x), int32_t(y0 - y),  int32_t(x0),
            int32_t(y0),     int32_t(x1 - x0), int32_t(y1 - y0)};
}

PixelRect whole(const Surface& s)
{
    return {0, 0, s.width, s.height};
}

// Row kernels over a clipped block: w pixels by h rows, each pointer advancing by its own
// stride. A row is done in whole vector windows; the last window is placed to end at the
// row's end, overlapping the one before, and is computed from the row as it was (a load
// straight after an overlapping store would wait for it), so no pixel is done one at a time
// (most sprite rows are narrower than 16 pixels).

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

// The pixel rule of each pass, over a window of type V read at offset `at` of the row.
struct AndOrRows {
    uint32_t* d;
    const uint32_t* m;
    const uint32_t* b;
    size_t dStride, sStride;
    template <typename V>
    [[gnu::always_inline]] V operator()(V v, int32_t at) const
    {
        return (v & load<V>(m + at)) | load<V>(b + at);
    }
    void next()
    {
        d += dStride;
        m += sStride;
        b += sStride;
    }
};
template <bool orPass>
struct OnePassRows {
    uint32_t* d;
    const uint32_t* s;
    size_t dStride, sStride;
    template <typename V>
    [[gnu::always_inline]] V operator()(V v, int32_t at) const
    {
        const V p = load<V>(s + at);
        return orPass ? (v | p) : (v & p);
    }
    void next()
    {
        d += dStride;
        s += sStride;
    }
};

// Every row in windows of V, w >= lanes: n windows a row where n > 0 (known when compiled,
// so the row has no loop), as many as w needs otherwise.
template <typename V, int32_t n, typename Rows>
[[gnu::always_inline]] inline void windowRows(Rows rows, int32_t w, int32_t h)
{
    constexpr int32_t lanes = lanesOf<V>;
    const int32_t lastAt = w - lanes;
    const int32_t end = n > 0 ? (n - 1) * lanes : lastAt;
    for (int32_t r = 0; r < h; ++r, rows.next()) {
        const V last = rows(load<V>(rows.d + lastAt), lastAt);
#pragma GCC unroll 8
        for (int32_t at = 0; at < end; at += lanes)
            store(rows.d + at, rows(load<V>(rows.d + at), at));
        store(rows.d + lastAt, last);
    }
}

// Wide: the widest vector the kernel is built for (V8 only where AVX2 is there: without it
// the compiler would take a V8 apart pixel by pixel). A picture's rows all have the same
// width, so the loop for its count of windows is chosen once per draw; the counts of the
// usual sprite widths (up to 8 windows) get loops without a loop inside each row.
template <typename Wide, typename Rows>
[[gnu::always_inline]] inline void rowsOf(Rows rows, int32_t w, int32_t h)
{
    constexpr int32_t lanes = lanesOf<Wide>;
    if (w >= lanes) {
        switch ((w + lanes - 1) / lanes) {
        case 1: return windowRows<Wide, 1>(rows, w, h);
        case 2: return windowRows<Wide, 2>(rows, w, h);
        case 3: return windowRows<Wide, 3>(rows, w, h);
        case 4: return windowRows<Wide, 4>(rows, w, h);
        case 5: return windowRows<Wide, 5>(rows, w, h);
        case 6: return windowRows<Wide, 6>(rows, w, h);
        case 7: return windowRows<Wide, 7>(rows, w, h);
        case 8: return windowRows<Wide, 8>(rows, w, h);
        default: return windowRows<Wide, 0>(rows, w, h);
        }
    }
    if constexpr (lanes > 4) {
        if (w > 4)
            return windowRows<V4, 2>(rows, w, h);
        if (w == 4)
            return windowRows<V4, 1>(rows, w, h);
    }
    for (int32_t r = 0; r < h; ++r, rows.next())
        for (int32_t i = 0; i < w; ++i)
            rows.d[i] = rows(rows.d[i], i);
}

void andOrRowsBase(uint32_t* d, size_t ds, const uint32_t* m, const uint32_t* b, size_t ss,
                   int32_t w, int32_t h)
{
    rowsOf<V4>(AndOrRows{d, m, b, ds, ss}, w, h);
}
template <bool orPass>
void onePassRowsBase(uint32_t* d, size_t ds, const uint32_t* s, size_t ss, int32_t w, int32_t h)
{
    rowsOf<V4>(OnePassRows<orPass>{d, s, ds, ss}, w, h);
}

#ifdef ZB_AVX2
[[gnu::target("avx2")]] void andOrRowsAvx2(uint32_t* d, size_t ds, const uint32_t* m,
                                           const uint32_t* b, size_t ss, int32_t w, int32_t h)
{
    rowsOf<V8>(AndOrRows{d, m, b, ds, ss}, w, h);
}
template <bool orPass>
[[gnu::target("avx2")]] void onePassRowsAvx2(uint32_t* d, size_t ds, const uint32_t* s, size_t ss,
                                             int32_t w, int32_t h)
{
    rowsOf<V8>(OnePassRows<orPass>{d, s, ds, ss}, w, h);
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

namespace {

// Two passes, each picture at its own size: pairs of unequal sizes, and base only.
[[gnu::noinline]] void drawInTwoPasses(const RowKernels& kernels, Surface& dest,
                                       const Surface& base, const Surface& mask, int32_t x,
                                       int32_t y, bool maskPass)
{
    if (maskPass) {
        const Clip c = clipTo(dest, whole(mask), x, y);
        if (!c.empty())
            kernels.onePass[0](destStart(dest, c), size_t(dest.width), srcStart(mask, c),
                               size_t(mask.width), c.w, c.h);
    }
    const Clip c = clipTo(dest, whole(base), x, y);
    if (!c.empty())
        kernels.onePass[1](destStart(dest, c), size_t(dest.width), srcStart(base, c),
                           size_t(base.width), c.w, c.h);
}

} // namespace

namespace {

// Draws the sprite, noting in `drawn` (when given) the part of dest it may change.
[[gnu::always_inline]] inline void drawNoting(const RowKernels& kernels, Surface& dest,
                                              const Surface& base, const Surface& mask, int32_t x,
                                              int32_t y, bool maskPass, DrawnParts* drawn)
{
    if (!maskPass || base.width != mask.width || base.height != mask.height) {
        if (drawn) {
            const PixelRect box{0, 0, std::max(base.width, mask.width),
                                std::max(base.height, mask.height)};
            if (const Clip c = clipTo(dest, box, x, y); !c.empty())
                drawn->add({c.dstX, c.dstY, c.w, c.h});
        }
        return drawInTwoPasses(kernels, dest, base, mask, x, y, maskPass);
    }
    // A pair of equal sizes covers the same pixels in both passes: one fused pass per row
    // gives the same result as AND then OR, touching the destination once. This is the
    // usual draw, kept apart so that it costs little more than the rows. Only the part of
    // a loaded pair that can change the field is drawn.
    const Clip c = clipTo(dest, mask.changedPart.value_or(whole(mask)), x, y);
    if (c.empty())
        return;
    if (drawn)
        drawn->add({c.dstX, c.dstY, c.w, c.h}); // before the rows: nothing then lives across them
    kernels.andOr(destStart(dest, c), size_t(dest.width), srcStart(mask, c), srcStart(base, c),
                  size_t(base.width), c.w, c.h);
}

} // namespace

void DrawSpriteWith(const RowKernels& kernels, Surface& dest, const Surface& base,
                    const Surface& mask, int32_t x, int32_t y, bool maskPass)
{
    drawNoting(kernels, dest, base, mask, x, y, maskPass, nullptr);
}

void DrawOnField(Engine& e, const Surface& base, const Surface& mask, int32_t x, int32_t y)
{
    DrawOnBack(e.field, base, mask, x, y, !e.game.noTransparency);
}

void DrawOnBack(Field& field, const Surface& base, const Surface& mask, int32_t x, int32_t y,
                bool maskPass)
{
    drawNoting(kBestKernels, field.picBack, base, mask, x, y, maskPass, &field.picBack.drawn);
}

namespace {

// Whether the parts noted on a surface of size s are all that was drawn on it since it was
// cleared with the field's background as it is now.
bool partsKnown(const DrawnParts& d, const Surface& s, const Field& field)
{
    return !d.all && d.width == s.width && d.height == s.height &&
           d.fill == pixelFromStoredColor(field.backColor) &&
           d.backgroundVersion == field.backgroundVersion;
}

// The background picture as the field shows it: at its own size on a field of the design's
// size, stretched by the layout's factors on a field the layout reshaped.
const Surface& shownBackground(Field& field)
{
    const Surface& picture = field.backgroundPicture;
    if (picture.empty() || (field.layoutScaleX == 1 && field.layoutScaleY == 1))
        return picture;
    const int32_t w = std::max(1, roundToInt32(picture.width * field.layoutScaleX));
    const int32_t h = std::max(1, roundToInt32(picture.height * field.layoutScaleY));
    Surface& stretched = field.stretchedBackground;
    if (stretched.width != w || stretched.height != h ||
        field.stretchedVersion != field.backgroundVersion) {
        stretched = Surface(w, h);
        StretchNearest(picture, NearestSamples(picture.width, w), NearestSamples(picture.height, h),
                       stretched.pixels.data(), w);
        field.stretchedVersion = field.backgroundVersion;
    }
    return stretched;
}

// Puts the back colour and the background picture back on a part of picBack; the picture
// covers the field's top-left picW x picH pixels.
void restoreBackground(Field& field, const Surface& picture, const PixelRect& part, int32_t picW,
                       int32_t picH)
{
    Surface& back = field.picBack;
    const uint32_t fill = pixelFromStoredColor(field.backColor);
    const int32_t x1 = part.x + part.w;
    // The picture's rows are copied and only what it leaves uncovered is filled, so each
    // pixel is written once.
    for (int32_t r = part.y; r < part.y + part.h; ++r) {
        uint32_t* row = back.row(r);
        int32_t x = part.x;
        if (r < picH && x < picW) {
            const int32_t to = std::min(x1, picW);
            std::memcpy(row + x, picture.row(r) + x, sizeof(uint32_t) * (to - x));
            x = to;
        }
        std::fill(row + x, row + x1, fill);
    }
}

} // namespace

void ClearBack(Field& field)
{
    if (!field.drawn)
        return;
    FieldSurface& back = field.picBack;
    DrawnParts& d = back.drawn;
    const Surface& picture = shownBackground(field);
    const Clip covered = clipTo(back, whole(picture), 0, 0);
    const int32_t picW = covered.empty() ? 0 : covered.w, picH = covered.empty() ? 0 : covered.h;
    if (partsKnown(d, back, field))
        for (int i = 0; i < d.count; ++i)
            restoreBackground(field, picture, d.rects[i], picW, picH);
    else
        restoreBackground(field, picture, whole(back), picW, picH);
    d.count = 0;
    d.all = false;
    d.width = back.width;
    d.height = back.height;
    d.fill = pixelFromStoredColor(field.backColor);
    d.backgroundVersion = field.backgroundVersion;
}

void ClearSurfaces(Field& field)
{
    ClearBack(field);
    std::fill(field.picFore.pixels.begin(), field.picFore.pixels.end(), pixelFromStoredColor(0));
    field.picFore.drawn = DrawnParts();
}

void FollowFieldSize(Field& field)
{
    field.layoutScaleX = double(field.picBack.width) / kFieldWidth;
    field.layoutScaleY = double(field.picBack.height) / kFieldHeight;
}

void SetFieldBackground(Field& field, Surface picture)
{
    field.backgroundPicture = std::move(picture);
    ++field.backgroundVersion;
}

void PresentFrame(Engine& e)
{
    Field& f = e.field;
    f.picBackVisible = e.game.flicker;
    f.picForeVisible = !e.game.flicker;
    if (!f.drawn)
        return;
    ++f.framesShown;
    if (e.game.flicker) {
        // picFore is not what shows now: its change is told whole when it shows again.
        f.picFore.drawn.all = true;
        return;
    }
    if (f.picFore.width != f.picBack.width || f.picFore.height != f.picBack.height)
        f.picFore = Surface(f.picBack.width, f.picBack.height);
    // The finished frame changes places with the shown one instead of being copied: the
    // next frame's ClearBack paints over picBack where it was drawn on before anything else.
    std::swap(f.picFore, f.picBack);
}

ShownChange ShownFrameChange(const Field& field)
{
    const DrawnParts& now = field.picFore.drawn;
    const DrawnParts& before = field.picBack.drawn;
    // In flicker mode the shown surface is redrawn in place: what it had is gone.
    const bool flicker = field.picBackVisible;
    if (flicker || !partsKnown(now, field.picFore, field) ||
        !partsKnown(before, field.picFore, field))
        return {};
    return {false, std::span(now.rects.data(), size_t(now.count)),
            std::span(before.rects.data(), size_t(before.count))};
}

} // namespace zb
