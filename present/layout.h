// The main window's layout: its design size, fitting it to the screen, and scaling every
// control and the field surfaces when the window is resized.
#pragma once
#include <cstdint>
#include <string>

#include "core/controls.h"

namespace zb {

struct Engine;
struct ControlPlace;
struct WindowLayout;

inline constexpr int32_t kTwipsPerPixel = 15;

// The control of that name, or nullptr.
const ControlPlace* FindPlace(const WindowLayout& layout, const std::string& name);

// The field surfaces take the size of picBack's place again, each showing what it showed
// stretched over it: after a replay recorded at another size, its last frame stays in view.
void StretchFieldToLayout(Engine& e);

// LoadMod: records the window's size for the layout (formWidth, formHeight) and clears resizing.
void ArmLayout(Engine& e);
// LoadMod: a window wider or taller than the screen takes the screen's width, then its height
// (less the window's frame and menu bar); each change runs the resize handler.
void FitToScreen(Engine& e);
// The factor the window in its normal state shows the layout at for a zoom choice: the chosen
// one, or the largest the screen's room (less the frame and menu bar) holds.
double ShownZoom(const WindowLayout& l, int32_t percent);
// Where a window `size` long starts along one axis of the screen's area so that it lies inside
// it: where it is when it does, else moved in; one longer than the area at the area's start.
int32_t KeepInside(int32_t at, int32_t size, int32_t areaStart, int32_t areaSize);
// The window's client area changed to w x h twips (by the program or the window system): records
// it and runs the resize handler when it differs.
void SetPlayWindowSize(Engine& e, int32_t w, int32_t h);
// frmPlay Resize.
void FormResize(Engine& e);
// Scales every control by newW / oldW and newH / oldH, then records the window's size.
void ScaleControls(Engine& e, int32_t newW, int32_t oldW, int32_t newH, int32_t oldH);

} // namespace zb
