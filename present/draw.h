// Drawing the field: compositing a sprite (mask, then base), clearing the surfaces and
// presenting the finished frame.
#pragma once
#include <cstdint>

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

// Top-left of picture b centred on an object at o whose own picture has size a,
// ties to even (before narrowing into the caller's field width).
inline double CentreOn(int32_t o, int32_t sizeA, int32_t sizeB)
{
    return o + sizeA / 2.0 - sizeB / 2.0;
}

// Fills picBack with its back colour and puts the background picture at (0, 0).
void ClearBack(Field& field);
// Clears both surfaces: picBack as above, picFore to black.
void ClearSurfaces(Field& field);
// Shows the finished frame: picBack and picFore change places unless flicker is on.
void PresentFrame(Engine& e);

} // namespace zb
