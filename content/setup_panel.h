// The start panel's rules (game type, up-downs, type list), its scheme files (.zfs) and the
// set-up kept per MOD in the settings.
#pragma once
#include <cstdint>
#include <string>

namespace zb {

struct Engine;
struct UpDown;
class ItemReader;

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

// filScheme: points the list at a folder (a MOD path, "\" separators allowed) and lists it.
void PointSchemeList(Engine& e, const std::string& folder);
// Lists the *.zfs files of the list's folder, sorted by name ignoring case.
void RefreshSchemeList(Engine& e);

// The scheme file's text for the panel as it stands (CR LF lines).
std::string SchemeText(const Engine& e);
// Sets the panel from a scheme file's items, each in its control's range; anything else is a
// ReadError at its line, with the panel set up to the item before.
void ReadScheme(Engine& e, ItemReader& in);
// Sets the panel from a scheme file whole, or not at all: a file that cannot be read is told
// in a box with its line, and the panel stays as it was.
void LoadScheme(Engine& e, const std::string& path);
// Asks for a file name and writes the scheme there; a failed write is reported, not fatal.
void SaveScheme(Engine& e);

// The panel as the player last started a game from it, kept per MOD in the settings store
// (section MOD name + "-Setup"). Restoring goes through the setters, so a stored value the
// panel would refuse is left out; a MOD with nothing stored keeps the panel as it is.
void StoreSetup(Engine& e);
void RestoreSetup(Engine& e);

// The panel's buttons and list.
void CmdLoadSchemeClick(Engine& e);
void FilSchemeClick(Engine& e);
void CmdSaveSchemeClick(Engine& e);

inline constexpr const char* kSchemeFilter = "Zimbrool Scheme File|*.zfs";

} // namespace zb
