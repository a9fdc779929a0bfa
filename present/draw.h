// Drawing the field: compositing a sprite (mask, then base), clearing the surfaces and
// presenting the finished frame.
#pragma once
#include <cstdint>
#include <span>

#include "core/surface.h"

namespace zb {

struct Engine;
struct Field;

// Composites one sprite: destination AND mask (unless maskPass is false), then OR base,
// each picture at its own size, clipped to the destination; negative positions allowed.
void DrawSprite(Surface& dest, const Surface& base, const Surface& mask, int32_t x, int32_t y,
                bool maskPass);

// The row loops DrawSprite runs on: the widest this processor has, chosen once, or the ones every
// processor has. DrawSpriteWith takes them by name, so each set can be checked on its own.
struct RowKernels;
const RowKernels& BestRowKernels();
const RowKernels& BaseRowKernels();
void DrawSpriteWith(const RowKernels& kernels, Surface& dest, const Surface& base,
                    const Surface& mask, int32_t x, int32_t y, bool maskPass);

// The draw every pass uses: onto picBack, mask pass unless noTransparency.
void DrawOnField(Engine& e, const Surface& base, const Surface& mask, int32_t x, int32_t y);
// Any draw onto picBack: noted in what the surface has drawn on it.
void DrawOnBack(Field& field, const Surface& base, const Surface& mask, int32_t x, int32_t y,
                bool maskPass);

// Top-left of picture b centred on an object at o whose own picture has size a,
// ties to even (before narrowing into the caller's field width).
inline double CentreOn(int32_t o, int32_t sizeA, int32_t sizeB)
{
    return o + sizeA / 2.0 - sizeB / 2.0;
}

// Fills picBack with its back colour and puts the background picture at (0, 0), where it was
// drawn on since it was last cleared (all of it when that is not known). The picture is at its
// own size on a field of the design's size and stretched as the field was on another.
void ClearBack(Field& field);
// Clears both surfaces: picBack as above, picFore to black.
void ClearSurfaces(Field& field);
// The field's surfaces were resized (by the window's layout, or to a replay's field): the
// background picture is stretched from now on as the field was from the design's size.
void FollowFieldSize(Field& field);
// The field's background picture (empty: none).
void SetFieldBackground(Field& field, Surface picture);
// Shows the finished frame: picBack and picFore change places unless flicker is on.
void PresentFrame(Engine& e);

// Where the frame PresentFrame showed last may differ from the one it showed before: the parts
// drawn on either, or anywhere (`all`) when that is not known (flicker, a surface drawn all
// over, another background).
struct ShownChange {
    bool all = true;
    std::span<const PixelRect> now, before;
};
ShownChange ShownFrameChange(const Field& field);

} // namespace zb
