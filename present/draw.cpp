#include "present/draw.h"

#include <algorithm>
#include <cstring>

#include "shell/engine.h"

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
    return {int32_t(x0 - x), int32_t(y0 - y), int32_t(x0), int32_t(y0), int32_t(x1 - x0),
            int32_t(y1 - y0)};
}

template <typename Op>
void combine(Surface& dest, const Surface& src, int32_t x, int32_t y, Op op)
{
    const Clip c = clipTo(dest, src, x, y);
    if (c.empty())
        return;
    for (int32_t r = 0; r < c.h; ++r) {
        uint32_t* d = dest.row(c.dstY + r) + c.dstX;
        const uint32_t* s = src.row(c.srcY + r) + c.srcX;
        for (int32_t i = 0; i < c.w; ++i)
            d[i] = op(d[i], s[i]);
    }
}

} // namespace

void DrawSprite(Surface& dest, const Surface& base, const Surface& mask, int32_t x, int32_t y,
                bool maskPass)
{
    // A pair of equal sizes covers the same pixels in both passes: one fused pass per row
    // gives the same result as AND then OR, touching the destination once.
    if (maskPass && base.width == mask.width && base.height == mask.height) {
        const Clip c = clipTo(dest, base, x, y);
        if (c.empty())
            return;
        for (int32_t r = 0; r < c.h; ++r) {
            uint32_t* __restrict d = dest.row(c.dstY + r) + c.dstX;
            const uint32_t* __restrict m = mask.row(c.srcY + r) + c.srcX;
            const uint32_t* __restrict b = base.row(c.srcY + r) + c.srcX;
            for (int32_t i = 0; i < c.w; ++i)
                d[i] = (d[i] & m[i]) | b[i];
        }
        return;
    }
    if (maskPass)
        combine(dest, mask, x, y, [](uint32_t d, uint32_t s) { return d & s; });
    combine(dest, base, x, y, [](uint32_t d, uint32_t s) { return d | s; });
}

void DrawOnField(Engine& e, const Surface& base, const Surface& mask, int32_t x, int32_t y)
{
    DrawSprite(e.field.picBack, base, mask, x, y, !e.game.noTransparency);
}

void ClearBack(Field& field)
{
    Surface& back = field.picBack;
    std::fill(back.pixels.begin(), back.pixels.end(), pixelFromStoredColor(field.backColor));
    const Surface& pic = field.backgroundPicture;
    const Clip c = clipTo(back, pic, 0, 0);
    if (c.empty())
        return;
    for (int32_t r = 0; r < c.h; ++r)
        std::memcpy(back.row(r), pic.row(r), sizeof(uint32_t) * c.w);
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
    if (e.game.flicker)
        return;
    if (f.picFore.width != f.picBack.width || f.picFore.height != f.picBack.height)
        f.picFore = Surface(f.picBack.width, f.picBack.height);
    std::memcpy(f.picFore.pixels.data(), f.picBack.pixels.data(),
                sizeof(uint32_t) * f.picBack.pixels.size());
}

} // namespace zb
