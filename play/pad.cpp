// A game controller playing the game through the same entry points as the keys, and a press
// taken as a new binding while the options dialog waits for one.
#include "play/pad.h"

#include <utility>

#include "core/engine.h"
#include "play/casting.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/spell_list.h"
#include "play/wizard.h"

namespace zb {

namespace {

void act(Engine& e, PadAction action, bool down)
{
    const KeyBindings& k = e.keys;
    const auto key = [&](int16_t code) { down ? KeyDown(e, code) : KeyUp(e, code); };
    switch (action) {
    case PadAction::Left: key(k.keyLeft); break;
    case PadAction::Right: key(k.keyRight); break;
    case PadAction::Cast: key(k.keyFire); break;
    case PadAction::Shield: key(k.keyShield); break;
    case PadAction::NextSpell:
        if (down)
            KeyDown(e, k.keyShift);
        break;
    case PadAction::PreviousSpell:
        if (down)
            StepSpell(e, -1);
        break;
    case PadAction::Pause:
        if (down)
            KeyDown(e, k.keyPause);
        break;
    case PadAction::Stop:
        // As the stop button: only while it can be pressed.
        if (down && e.play.stopEnabled)
            StopGame(e);
        break;
    case PadAction::None: break;
    }
}

// One more or one fewer input holds the action; it acts on the first and the last.
void hold(Engine& e, PadAction action, bool down)
{
    uint8_t& n = e.pad.holding[static_cast<size_t>(action)];
    if (down ? n++ == 0 : (n > 0 && --n == 0)) {
        act(e, action, down);
        if (action != PadAction::None && e.game.running)
            e.pad.played = true;
    }
}

// Between games A and Start press the default button of the panel shown: "Start New Game" on
// the end panel, the start button on the start panel. False when there is none to press.
bool pressDefaultButton(Engine& e, int32_t input)
{
    if ((input != kPadSouth && input != kPadStart) || e.game.running || e.options.visible)
        return false;
    if (e.play.newVisible)
        StartNewGameClick(e);
    else if (e.play.startVisible && e.play.startEnabled)
        CmdStartClick(e);
    else
        return false;
    return true;
}

} // namespace

void PadButton(Engine& e, int32_t input, bool down)
{
    if (input < 0 || input >= kPadInputs)
        return;
    OptionsDialog& d = e.options;
    if (d.visible && d.padCapture != PadAction::None) {
        // The button pressed becomes the awaited action's only one.
        if (!down)
            return;
        for (PadAction& b : d.padEdit)
            if (b == d.padCapture)
                b = PadAction::None;
        d.padEdit[static_cast<size_t>(input)] = d.padCapture;
        d.padCapture = PadAction::None;
        return;
    }
    bool& was = e.pad.down[static_cast<size_t>(input)];
    if (was == down)
        return;
    was = down;
    // A press that pressed a button holds nothing: its release casts no spell in the new game.
    if (down && pressDefaultButton(e, input))
        return;
    hold(e, e.pad.bindings[static_cast<size_t>(input)], down);
}

void PadStick(Engine& e, int32_t x)
{
    const int8_t now = x < -kPadDeadZone ? -1 : x > kPadDeadZone ? 1 : 0;
    int8_t& stick = e.pad.stick;
    if (now == stick)
        return;
    if (stick != 0)
        hold(e, stick < 0 ? PadAction::Left : PadAction::Right, false);
    stick = now;
    if (now != 0)
        hold(e, now < 0 ? PadAction::Left : PadAction::Right, true);
}

void PadLetGo(Engine& e)
{
    PadStick(e, 0);
    for (int32_t input = 0; input < kPadInputs; ++input)
        PadButton(e, input, false);
}

void PadUnplugged(Engine& e)
{
    const bool played = std::exchange(e.pad.played, false);
    PadLetGo(e);
    if (played)
        PauseRunningGame(e);
}

} // namespace zb
