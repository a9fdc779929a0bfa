// The start panel's rules (game type, up-downs, type list, the scheme buttons) and the set-up
// kept per MOD in the settings; the scheme files themselves are content/scheme_file.h.
#pragma once
#include <cstdint>
#include <string>

namespace zb {

struct Engine;
struct UpDown;

// The start panel's rules. Every setter is what the control does when its value changes,
// by the player or by code, so the panel's own events run in headless use too.

// cmdStart enabled iff some enemy type is checked.
void UpdateStartButton(Engine& e);

// optSchemeGame / optCustomGame Click.
void ChooseSchemeGame(Engine& e);
void ChooseCustomGame(Engine& e);

// An up-down takes a value only inside its range; false when it refuses.
bool SetUpDownValue(UpDown& u, int32_t value);
// updHealth / updMagic: the two always add up to ten hundreds.
bool SetHealthValue(Engine& e, int32_t value);
bool SetMagicValue(Engine& e, int32_t value);
// chkRegen: its value label and up-down follow the box from its first change on.
void SetRegenChecked(Engine& e, bool checked);
// lstWumkinTypes ItemCheck; false for a row the list does not have.
bool SetWumkinTypeChecked(Engine& e, int32_t row, bool checked);

// The panel as the player last started a game from it, kept per MOD in the settings store
// (section MOD name + "-Setup"). Restoring goes through the setters, so a stored value the
// panel would refuse is left out; a MOD with nothing stored keeps the panel as it is.
void StoreSetup(Engine& e);
void RestoreSetup(Engine& e);

// The panel's buttons and list.
void CmdLoadSchemeClick(Engine& e);
void FilSchemeClick(Engine& e);
void CmdSaveSchemeClick(Engine& e);

} // namespace zb
