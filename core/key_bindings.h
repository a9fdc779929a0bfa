// The keys bound to the wizard's actions: the ones in use and the ones the options dialog edits
// are each a KeyBindings.
#pragma once
#include <cstdint>

namespace zb {

// The Pause key's Windows code: the pause binding's default.
inline constexpr int16_t kKeyPause = 19;

// Each action's key as a Windows virtual-key code; 0 for none.
struct KeyBindings {
    int16_t keyRight = 0;
    int16_t keyLeft = 0;
    int16_t keyFire = 0;
    int16_t keyShift = 0;
    int16_t keyShield = 0;
    int16_t keyPause = kKeyPause;
    int16_t keyStop = 0; // 0: none, the button's access key only

    // The keys of a first run: the arrows, Space, Shift and Control.
    static constexpr KeyBindings defaults() { return {39, 37, 32, 16, 17}; }
};

} // namespace zb
