// A game controller playing the game through the same entry points as the keys.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// A game controller drives the game through the same entry points as the keys (KeyDown and
// KeyUp with the bound key codes), so everything a key does, a controller does the same way.
// An action held by two inputs (the d-pad and the stick) is let go when both are.

// A button or a trigger went down or up. While the options dialog awaits a button for an
// action, the press is that action's new binding instead.
void PadButton(Engine& e, int32_t input, bool down);
// The left stick's x axis.
void PadStick(Engine& e, int32_t x);
// Everything the controller holds is let go.
void PadLetGo(Engine& e);
// The controller is gone: everything it held is let go, and a game it played pauses.
void PadUnplugged(Engine& e);

} // namespace zb
