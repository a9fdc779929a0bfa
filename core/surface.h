// Pixel surfaces, and the one conversion each way between stored colours and pixels.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zb {

// A part of a picture: w x h pixels from column x, row y.
struct PixelRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// A picture or drawing surface: width x height 32-bit pixels, row by row (0xAARRGGBB).
struct Surface {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    // Set on a mask loaded with its base: the part outside which the pair leaves the field as
    // it was, so a draw of the pair may skip the rest. Unset: the whole picture.
    std::optional<PixelRect> changedPart;

    Surface() = default;
    Surface(int32_t w, int32_t h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0), fill)
    {
    }

    uint32_t* row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* row(int32_t y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    uint32_t at(int32_t x, int32_t y) const { return row(y)[x]; }
    bool empty() const { return pixels.empty(); }
};

// What was drawn on a field surface since it was last cleared, so the next clear puts the
// background back there only. The surface counts as drawn all over when it was made, replaced
// or resized since, when more rectangles were drawn than are kept, or when the background it
// was cleared with (its size and version) is no longer the field's.
struct DrawnParts {
    static constexpr int kKept = 256;
    std::array<PixelRect, kKept> rects;
    int count = 0;
    bool all = true;
    // The surface's size, back colour and background picture when it was cleared.
    int32_t width = 0, height = 0;
    uint32_t fill = 0;
    uint32_t backgroundVersion = 0;

    void add(const PixelRect& r)
    {
        if (all)
            return;
        if (count == kKept)
            all = true;
        else
            rects[count++] = r;
    }
};

// A surface of the play field, which keeps what was drawn on it. Given other pixels, it counts
// as drawn all over.
struct FieldSurface : Surface {
    DrawnParts drawn;

    using Surface::Surface;
    FieldSurface& operator=(Surface s)
    {
        Surface::operator=(std::move(s));
        drawn = DrawnParts();
        return *this;
    }
};

// Stored colours (settings, meters, dialogs) are red + 256 x green + 65536 x blue; surfaces
// and Qt's QRgb hold 0xFFRRGGBB. These two are the only conversions between the forms.
inline uint32_t pixelFromStoredColor(int32_t c)
{
    const uint32_t v = static_cast<uint32_t>(c);
    return 0xFF000000u | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// Pictures as loaded are opaque (0xFFRRGGBB), and so is the field they are drawn on. A mask
// pixel that is white over a black base pixel leaves such a field pixel as it was: the
// smallest part of the pair that holds every other pixel; w = 0 when there is none. The pair
// must be of one size.
PixelRect ChangedPart(const Surface& base, const Surface& mask);

inline int32_t storedColorFromPixel(uint32_t p)
{
    return static_cast<int32_t>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

} // namespace zb
