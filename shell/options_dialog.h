// The options dialog's rules: showing, editing and applying the options, key captures and
// controller bindings.
#pragma once
#include <cstdint>
#include <string>

#include "core/pad.h"

namespace zb {

struct Engine;

// The options dialog (frmOptions). The window mirrors e.options and forwards its events here.
// mnuGen: loads the dialog from the current settings, pauses a running game, shows it.
void ShowOptions(Engine& e);
// cmdApply: puts the dialog's settings into effect, then SaveOptions.
void ApplyOptions(Engine& e);
// cmdOK: Apply, then hide. cmdCancel: only hide.
void OptionsOk(Engine& e);
void OptionsCancel(Engine& e);
// One of the option buttons of fraKey; an action button starts a key capture
// (the window then moves the focus to picKey).
void OptionsSelect(Engine& e, int16_t option);
// A key released over picKey: stored for the selected action, capture ends. Escape cancels the
// capture and binds nothing.
void SetEditKey(Engine& e, int16_t keyCode);
// Whether an option button is an action's (a key capture) rather than a control mode.
bool IsKeyAction(int16_t option);
// The key the dialog shows for an action, pending until Apply; 0 for none.
int16_t EditedKey(const Engine& e, int16_t option);
// The action's key is another action's too: the dialog marks it, and Apply is refused until
// every action has a key of its own.
bool KeyClashes(const Engine& e, int16_t option);
bool KeysClash(const Engine& e);
// The control mode the dialog shows (kKeyboard or kMouse): the one selected, or while an
// action is chosen instead, the one an Apply keeps.
int16_t ShownControlMode(const Engine& e);
// "Choose Background": the file dialog; the chosen path is pending until Apply.
void OptionsChooseBackground(Engine& e);
// "Color...": the colour dialog; the chosen colour is pending until Apply.
void OptionsChooseColor(Engine& e);
// "Music File...": the MOD's music.txt in the text editor.
void OptionsMusicFile(Engine& e);

// A controller action's button in the dialog: the next controller button pressed is its new
// one (pending until Apply). The same action again, or Cancel, stops waiting.
void OptionsPadSelect(Engine& e, PadAction action);
// What the dialog shows for an action: its buttons' names ("A (south) / RT"), "-" for none,
// "Press a button..." while one is awaited.
std::string PadBindingText(const Engine& e, PadAction action);
// The names of the buttons bound to an action in those bindings, "-" for none.
std::string PadButtonsText(const std::array<PadAction, kPadInputs>& bindings, PadAction action);

inline constexpr const char* kBitmapFilter = "Bitmap Image|*.bmp";
inline constexpr const char* kKeyPrompt = "Select an option above...";
inline constexpr const char* kKeyCapturing = "...Now press the key you wish to use.";
inline constexpr const char* kKeyClash = "Two actions share a key: give each its own.";

} // namespace zb
