// The main window's layout: fitting it to the screen, and scaling every control and the field
// surfaces when the window is resized.
#include "present/layout.h"

#include <algorithm>
#include <optional>

#include "core/engine.h"
#include "core/numbers.h"
#include "present/draw.h"
#include "present/zoom.h"

namespace zb {

namespace {

// A control takes whole pixels; a negative size is refused.
bool setValue(double& field, double v, bool pixels, bool isSize)
{
    if (isSize && v < 0)
        return false;
    field = pixels ? roundHalfEven(v) : roundHalfEven(v / kTwipsPerPixel) * kTwipsPerPixel;
    return true;
}

// A surface keeps what it shows where it still fits; new parts take the fill.
void resizeSurface(Surface& s, int32_t w, int32_t h, uint32_t fill)
{
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    if (w == s.width && h == s.height)
        return;
    Surface n(w, h, fill);
    for (int32_t y = 0; y < std::min(h, s.height); ++y)
        std::copy(s.row(y), s.row(y) + std::min(w, s.width), n.row(y));
    s = std::move(n);
}

struct FieldSize {
    int32_t width, height;
};

// The field measures in pixels, the size of picBack's place.
std::optional<FieldSize> laidOutField(const Engine& e)
{
    const ControlPlace* back = FindPlace(e.play.layout, "picBack");
    if (!back)
        return std::nullopt;
    return FieldSize{std::max(0, roundToInt32(back->width / kTwipsPerPixel)),
                     std::max(0, roundToInt32(back->height / kTwipsPerPixel))};
}

// The field surfaces follow picBack's new place.
void fitFieldSurfaces(Engine& e)
{
    const std::optional<FieldSize> size = laidOutField(e);
    if (!size)
        return;
    resizeSurface(e.field.picBack, size->width, size->height,
                  pixelFromStoredColor(e.field.backColor));
    resizeSurface(e.field.picFore, size->width, size->height, pixelFromStoredColor(0));
    FollowFieldSize(e.field);
}

} // namespace

const ControlPlace* FindPlace(const WindowLayout& layout, const std::string& name)
{
    for (const ControlPlace& c : layout.controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

void StretchFieldToLayout(Engine& e)
{
    const std::optional<FieldSize> size = laidOutField(e);
    if (!size)
        return;
    const int32_t w = size->width, h = size->height;
    for (Surface* s : {&e.field.picBack, &e.field.picFore}) {
        if (s->width == w && s->height == h)
            continue;
        Surface fitted(w, h);
        if (!s->empty() && !fitted.empty())
            StretchNearest(*s, NearestSamples(s->width, w), NearestSamples(s->height, h),
                           fitted.pixels.data(), w);
        *s = std::move(fitted);
    }
    FollowFieldSize(e.field);
}

void ArmLayout(Engine& e)
{
    e.formWidth = e.play.layout.clientWidth;
    e.formHeight = e.play.layout.clientHeight;
    e.resizing = false;
}

void FitToScreen(Engine& e)
{
    const WindowLayout& l = e.play.layout;
    if (l.screenWidth <= 0 || l.screenHeight <= 0)
        return;
    const int32_t roomWidth = l.screenWidth - l.decorationWidth;
    const int32_t roomHeight = l.screenHeight - l.decorationHeight;
    if (l.clientWidth > roomWidth || l.clientHeight > roomHeight) {
        SetPlayWindowSize(e, roomWidth, l.clientHeight);
        SetPlayWindowSize(e, l.clientWidth, roomHeight);
    }
}

double ShownZoom(const WindowLayout& l, int32_t percent)
{
    return WindowZoom(percent, l.clientWidth / kTwipsPerPixel, l.clientHeight / kTwipsPerPixel,
                      (l.screenWidth - l.decorationWidth) / kTwipsPerPixel,
                      (l.screenHeight - l.decorationHeight) / kTwipsPerPixel);
}

int32_t KeepInside(int32_t at, int32_t size, int32_t areaStart, int32_t areaSize)
{
    return std::max(areaStart, std::min(at, areaStart + areaSize - size));
}

void SetPlayWindowSize(Engine& e, int32_t w, int32_t h)
{
    WindowLayout& l = e.play.layout;
    if (w == l.clientWidth && h == l.clientHeight)
        return;
    l.clientWidth = w;
    l.clientHeight = h;
    FormResize(e);
}

void FormResize(Engine& e)
{
    // A minimised window reports no size worth scaling to; the layout waits for the restore,
    // which brings back the size it was made for.
    if (e.play.layout.minimized)
        return;
    if (e.formWidth == 0 || e.formHeight == 0 || e.resizing)
        return;
    ScaleControls(e, e.play.layout.clientWidth, e.formWidth, e.play.layout.clientHeight,
                  e.formHeight);
}

void ScaleControls(Engine& e, int32_t newW, int32_t oldW, int32_t newH, int32_t oldH)
{
    e.resizing = true;
    // Factors from zero sizes would be meaningless: such a step fails and is skipped.
    const bool widthOk = oldW != 0;
    const bool heightOk = oldH != 0;
    for (ControlPlace& c : e.play.layout.controls) {
        if (widthOk)
            setValue(c.width, newW * (c.width / oldW), c.pixels, true);
        if (heightOk)
            setValue(c.height, newH * (c.height / oldH), c.pixels, true);
        if (widthOk)
            setValue(c.left, newW * (c.left / oldW), c.pixels, false);
        if (heightOk)
            setValue(c.top, newH * (c.top / oldH), c.pixels, false);
    }
    fitFieldSurfaces(e);
    e.formWidth = e.play.layout.clientWidth;
    e.formHeight = e.play.layout.clientHeight;
    e.resizing = false;
}

} // namespace zb
