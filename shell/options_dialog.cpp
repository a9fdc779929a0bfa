// The options dialog's rules: showing, editing and applying the options, key captures and
// controller bindings.
#include "shell/options_dialog.h"

#include <algorithm>

#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "play/game.h"
#include "play/music.h"
#include "play/pad.h"
#include "present/draw.h"
#include "present/options.h"

namespace zb {

namespace {

// Names as printed on the usual controllers, in input order.
constexpr const char* kPadInputNames[kPadInputs] = {
    "A (south)",  "B (east)",   "X (west)",    "Y (north)", "Back",     "Guide",
    "Start",      "Left stick", "Right stick", "LB",        "RB",       "D-pad up",
    "D-pad down", "D-pad left", "D-pad right", "Misc",      "Paddle 1", "Paddle 2",
    "Paddle 3",   "Paddle 4",   "Touchpad",    "LT",        "RT"};

// Compared only in SetEditKey, where it ends the capture without storing, so Escape cannot be
// bound through this dialog.
constexpr int16_t kKeyEscape = 27;

// Each action of fraKey and its key.
struct KeyAction {
    OptionsDialog::Option option;
    // A pointer to member, so one table can read or write the field in any KeyBindings, here the
    // pending copy keysEdit.
    int16_t KeyBindings::*key;
};
// SetEditKey, EditedKey and the clash checks all walk this table. An action between kLeft and
// kStop that had no row here would start a capture that stores nothing, and its clashes would go
// unseen.
constexpr KeyAction kKeyActions[] = {
    {OptionsDialog::kLeft, &KeyBindings::keyLeft},
    {OptionsDialog::kRight, &KeyBindings::keyRight},
    {OptionsDialog::kFire, &KeyBindings::keyFire},
    {OptionsDialog::kShift, &KeyBindings::keyShift},
    {OptionsDialog::kShield, &KeyBindings::keyShield},
    {OptionsDialog::kPause, &KeyBindings::keyPause},
    {OptionsDialog::kStop, &KeyBindings::keyStop},
};

void showSoundOptions(Engine& e)
{
    OptionsDialog& d = e.options;
    const SoundOptions& s = e.soundOptions;
    d.chkEffects = s.effects;
    d.sldMusicVolume.value = s.musicVolume;
    d.sldEffectsVolume.value = s.effectsVolume;
}

// The three values must be stored before UseSoundOptions, which is handed only the engine and not
// the dialog.
void applySoundOptions(Engine& e)
{
    const OptionsDialog& d = e.options;
    SoundOptions& s = e.soundOptions;
    s.effects = d.chkEffects;
    s.musicVolume = d.sldMusicVolume.value;
    s.effectsVolume = d.sldEffectsVolume.value;
    UseSoundOptions(e);
}

void showPadOptions(Engine& e)
{
    e.options.padEdit = e.pad.bindings;
    // A wait left from an earlier showing is dropped, so the dialog opens with no action awaiting
    // a button.
    e.options.padCapture = PadAction::None;
}

void applyPadOptions(Engine& e)
{
    // Unchanged bindings stop here, so an Apply that only touches other options does not make the
    // controller let go of what it holds.
    if (e.options.padEdit == e.pad.bindings)
        return;
    PadUnplugged(e); // what the old bindings hold is let go first
    e.pad.bindings = e.options.padEdit;
}

} // namespace

void ShowOptions(Engine& e)
{
    OptionsDialog& d = e.options;
    const GameState& g = e.game;
    // Starts as the current picture, so an Apply without a new choice writes the same path back.
    d.pendingFile = g.backgroundPicture;
    d.pendingColor = e.field.backColor;
    // The box means "no background", the reverse of the state: showBackground true shows it
    // unticked, and ApplyOptions turns it round again.
    d.chkBackground = !g.showBackground;
    d.chkFlicker = g.flicker;
    d.chkTran = g.noTransparency;
    d.chkMusic = g.playMusic;
    d.chkPauseOnFocusLoss = g.pauseOnFocusLoss;
    d.chkShake = e.feedback.shakeOn;
    d.chkFlashes = e.feedback.flashesOn;
    d.feedbackOffered = e.feedback.look.read;
    d.option = g.controlMode == 1 ? OptionsDialog::kMouse : OptionsDialog::kKeyboard;
    // An interval outside the control's range shows as the nearest end, and the next Apply then
    // writes that end back to the timer. Were the range 10 to 100, an interval of 5 would become
    // 10.
    d.updFrames.value = std::clamp(e.timPlay.interval, d.updFrames.min, d.updFrames.max);
    // Captures change only this copy. The keys in play stay as they are until Apply, and after a
    // Cancel the next showing overwrites the copy.
    d.keysEdit = e.keys;
    d.backgroundText = g.backgroundPicture;
    d.zoom = e.play.zoom;
    d.keyText = kKeyPrompt;
    d.buttonsEnabled = true;
    showSoundOptions(e);
    showPadOptions(e);
    // The call is a toggle, so it is made only while the timer runs; a game already stopped is
    // left alone.
    if (e.timPlay.enabled)
        PauseToggle(e);
    d.visible = true;
}

void ApplyOptions(Engine& e)
{
    // Tested before the first write, so a clash leaves every setting as it was instead of applying
    // some of them.
    if (KeysClash(e))
        return;
    OptionsDialog& d = e.options;
    GameState& g = e.game;
    // Stored whether or not the background is shown, so the path is still there when the box is
    // unticked later.
    g.backgroundPicture = d.pendingFile;
    if (d.chkBackground) {
        g.showBackground = false;
        SetFieldBackground(e.field, Surface());
    } else {
        g.showBackground = true;
        SetBackgroundPicture(e, g.backgroundPicture);
    }
    g.flicker = d.chkFlicker;
    g.noTransparency = d.chkTran;
    g.pauseOnFocusLoss = d.chkPauseOnFocusLoss;
    e.feedback.shakeOn = d.chkShake;
    e.feedback.flashesOn = d.chkFlashes;
    if (d.chkMusic) {
        g.playMusic = true;
        PlayTrack(e, e.music.currentKind);
    } else {
        g.playMusic = false;
        StopMusic(e);
    }
    // After a key capture the option is kNone, and during one it is an action. Neither matches
    // here, so the control mode stays as it was; ShownControlMode relies on this.
    if (d.option == OptionsDialog::kKeyboard)
        g.controlMode = 0;
    else if (d.option == OptionsDialog::kMouse)
        g.controlMode = 1;
    // Noted after the mode is settled, and on each Apply that gets this far, even when the mode
    // did not change.
    NoteInput(e.recording, {InputEvent::ControlMode, g.controlMode});
    e.field.backColor = d.pendingColor;
    e.timPlay.interval = d.updFrames.value;
    e.keys = d.keysEdit;
    applySoundOptions(e);
    applyPadOptions(e);
    e.play.zoom = d.zoom;
    // Saving comes last, once all the settings above are in the engine.
    SaveOptions(e);
}

void OptionsOk(Engine& e)
{
    // ApplyOptions refuses a clash without reporting it to its caller. Without this test the
    // dialog would close as if the settings had been taken.
    if (KeysClash(e))
        return;
    ApplyOptions(e);
    e.options.visible = false;
}

void OptionsCancel(Engine& e)
{
    e.options.visible = false;
    e.options.padCapture = PadAction::None;
}

void OptionsPadSelect(Engine& e, PadAction action)
{
    PadAction& awaited = e.options.padCapture;
    // The same action twice goes from None to the action and back to None; a different action
    // replaces the one awaited.
    awaited = awaited == action ? PadAction::None : action;
}

std::string PadBindingText(const Engine& e, PadAction action)
{
    const OptionsDialog& d = e.options;
    if (d.padCapture == action)
        return "Press a button...";
    return PadButtonsText(d.padEdit, action);
}

std::string PadButtonsText(const std::array<PadAction, kPadInputs>& bindings, PadAction action)
{
    // Names follow input order, not the order of binding: inputs 0 and 22 bound to one action give
    // "A (south) / RT". The separator is added only once there is text before it.
    std::string text;
    for (int n = 0; n < kPadInputs; ++n)
        if (bindings[static_cast<size_t>(n)] == action)
            text += (text.empty() ? "" : " / ") + std::string(kPadInputNames[n]);
    return text.empty() ? "-" : text;
}

void OptionsSelect(Engine& e, int16_t option)
{
    OptionsDialog& d = e.options;
    if (option < OptionsDialog::kLeft || option > OptionsDialog::kMouse)
        return;
    d.option = option;
    // A control mode is complete with the click. An action needs a key, so the buttons are
    // disabled until SetEditKey ends the capture.
    if (IsKeyAction(option)) {
        d.keyText = kKeyCapturing;
        d.buttonsEnabled = false;
    }
}

void SetEditKey(Engine& e, int16_t keyCode)
{
    OptionsDialog& d = e.options;
    // No action selected: nothing is stored.
    for (const KeyAction& a : kKeyActions)
        if (a.option == d.option && keyCode != kKeyEscape)
            d.keysEdit.*a.key = keyCode;
    // Checked after the store, so the new key counts. A clashing key is kept in keysEdit and shown
    // as such; it is Apply that refuses it.
    d.keyText = KeysClash(e) ? kKeyClash : kKeyPrompt;
    if (IsKeyAction(d.option))
        d.option = OptionsDialog::kNone; // the action buttons are cleared
    d.buttonsEnabled = true;
}

bool IsKeyAction(int16_t option)
{
    // Relies on the actions being numbered in one run from kLeft to kStop, with the control modes
    // outside it.
    return option >= OptionsDialog::kLeft && option <= OptionsDialog::kStop;
}

int16_t EditedKey(const Engine& e, int16_t option)
{
    for (const KeyAction& a : kKeyActions)
        if (a.option == option)
            return e.options.keysEdit.*a.key;
    // Also the value of an action with no key, which KeyClashes takes as nothing to compare.
    return 0;
}

bool KeyClashes(const Engine& e, int16_t option)
{
    const int16_t key = EditedKey(e, option);
    // Actions without a key never clash with each other. If left and fire both hold 37, the answer
    // is true for both, so the dialog can mark both.
    return key != 0 &&
           std::any_of(std::begin(kKeyActions), std::end(kKeyActions), [&](const KeyAction& a) {
               return a.option != option && e.options.keysEdit.*a.key == key;
           });
}

bool KeysClash(const Engine& e)
{
    return std::any_of(std::begin(kKeyActions), std::end(kKeyActions),
                       [&](const KeyAction& a) { return KeyClashes(e, a.option); });
}

int16_t ShownControlMode(const Engine& e)
{
    const int16_t option = e.options.option;
    if (option == OptionsDialog::kKeyboard || option == OptionsDialog::kMouse)
        return option;
    return e.game.controlMode == 1 ? OptionsDialog::kMouse : OptionsDialog::kKeyboard;
}

void OptionsChooseBackground(Engine& e)
{
    OptionsDialog& d = e.options;
    auto file = e.sv.dialogs.openFile(kBitmapFilter, ModFilePath(e, ""));
    if (!file)
        return;
    d.pendingFile = *file;
    // Takes effect for the state at once, the picture at the next Apply.
    e.game.backgroundPicture = *file;
    d.backgroundText = *file;
}

void OptionsChooseColor(Engine& e)
{
    // A dialog closed without a colour leaves the pending one; only ApplyOptions moves it to the
    // field.
    if (auto c = e.sv.dialogs.chooseColor(e.options.pendingColor))
        e.options.pendingColor = *c;
}

void OptionsMusicFile(Engine& e)
{
    e.sv.launcher.openInEditor(DataFilePath(e, "music.txt"));
}

} // namespace zb
