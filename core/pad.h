// Game controller actions, the numbering of its inputs, and its bindings and held state.
#pragma once
#include <array>
#include <cstdint>

namespace zb {

// What a game controller can do in the game.
enum class PadAction : uint8_t {
    None,
    Left,
    Right,
    Cast,
    Shield,
    PreviousSpell,
    NextSpell,
    Pause,
    Stop,
};
inline constexpr int kPadActions = 9;

// The controller's inputs, numbered as SDL's game-controller buttons (south 0, east 1, west 2,
// north 3, back 4, guide 5, start 6, stick presses 7-8, shoulders 9-10, d-pad up, down, left,
// right 11-14, extra buttons 15-20), then the two triggers pressed past half way.
inline constexpr int kPadButtons = 21;
inline constexpr int kPadLeftTrigger = 21;
inline constexpr int kPadRightTrigger = 22;
inline constexpr int kPadInputs = 23;
inline constexpr int kPadSouth = 0; // "A" on most controllers
inline constexpr int kPadEast = 1;  // "B"
inline constexpr int kPadStart = 6;
// The left stick moves once its x axis (-32768 to 32767) leaves this dead zone.
inline constexpr int32_t kPadDeadZone = 8000;

// The controller's bindings (saved per MOD) and what it holds down now.
struct PadState {
    std::array<PadAction, kPadInputs> bindings = defaultBindings();
    std::array<bool, kPadInputs> down{};
    std::array<uint8_t, kPadActions> holding{}; // inputs holding each action down
    int8_t stick = 0;                           // -1 left, 1 right, 0 in the dead zone
    bool played = false;                        // it acted in a game since it was plugged in

    static constexpr std::array<PadAction, kPadInputs> defaultBindings()
    {
        std::array<PadAction, kPadInputs> b{};
        b[0] = PadAction::Cast;
        b[1] = PadAction::Shield;
        b[4] = PadAction::Stop;
        b[6] = PadAction::Pause;
        b[9] = PadAction::PreviousSpell;
        b[10] = PadAction::NextSpell;
        b[13] = PadAction::Left;
        b[14] = PadAction::Right;
        b[kPadRightTrigger] = PadAction::Shield;
        return b;
    }
};

} // namespace zb
