// Qt's key events as the Windows virtual-key codes the MODs' key bindings are written in.
#pragma once
#include <cstdint>

class QKeyEvent;

namespace zb {

// The Windows virtual-key code of a key event (65-90 letters, 112 F1, 37 left, ...); 0 if none.
int16_t windowsKeyCode(const QKeyEvent& event);

} // namespace zb
