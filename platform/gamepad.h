// The game controller service: what the controllers did since the last poll.
#pragma once
#include <cstdint>
#include <vector>

namespace zb {

// What the game controllers did since the last poll. Inputs are numbered as in core/pad.h.
struct PadEvent {
    enum Kind : uint8_t { Button, StickX, Unplugged };
    Kind kind = Button;
    int32_t input = 0; // Button: the input
    int32_t value = 0; // Button: 1 down, 0 up; StickX: the axis
};

// The game controllers plugged in, polled on the interface thread.
class Gamepads {
public:
    virtual ~Gamepads() = default;
    virtual std::vector<PadEvent> poll() = 0;
};

} // namespace zb
