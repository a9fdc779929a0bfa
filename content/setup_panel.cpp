// The start panel's rules (game type, up-downs, type list, the scheme buttons) and the set-up
// kept per MOD in the settings.
#include "content/setup_panel.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "content/mod_files.h"
#include "content/scheme_file.h"
#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace zb {

// Looks through all the rows each time instead of keeping a count; an empty list disables the
// button.
void UpdateStartButton(Engine& e)
{
    const auto& c = e.setup.wumkinTypes.checked;
    e.play.startEnabled = std::find(c.begin(), c.end(), true) != c.end();
}

void ChooseSchemeGame(Engine& e)
{
    e.setup.schemeGame = true;
    UpdateStartButton(e);
}

void ChooseCustomGame(Engine& e)
{
    e.setup.schemeGame = false;
    UpdateStartButton(e);
}

// Both ends of the range are allowed. A refused value leaves the old one in place, and the enabled
// state plays no part, so a disabled control can still be set by code.
bool SetUpDownValue(UpDown& u, int32_t value)
{
    if (value < u.min || value > u.max)
        return false;
    u.value = value;
    return true;
}

namespace {

// Health and mana always add up to ten hundreds. The guard flags let a change of one set the
// other once without the other writing back.
bool setCoupled(Engine& e, int32_t value, UpDown SetupPanel::*self, bool SetupPanel::*changing,
                bool SetupPanel::*otherChanging, bool (*setOther)(Engine&, int32_t))
{
    SetupPanel& s = e.setup;
    const int32_t before = (s.*self).value;
    if (!SetUpDownValue(s.*self, value))
        return false;
    if (value == before)
        return true; // no change, no change event
    s.*changing = true;
    if (!(s.*otherChanging))
        setOther(e, 10 - (s.*self).value);
    s.*changing = false;
    return true;
}

} // namespace

bool SetHealthValue(Engine& e, int32_t value)
{
    return setCoupled(e, value, &SetupPanel::health, &SetupPanel::healthChanging,
                      &SetupPanel::manaChanging, SetMagicValue);
}

bool SetMagicValue(Engine& e, int32_t value)
{
    return setCoupled(e, value, &SetupPanel::magic, &SetupPanel::manaChanging,
                      &SetupPanel::healthChanging, SetHealthValue);
}

void SetRegenChecked(Engine& e, bool checked)
{
    SetupPanel& s = e.setup;
    if (s.regenChecked == checked)
        return; // the box raises its Click only on a change
    s.regenChecked = checked;
    s.regenLabelEnabled = checked;
    // Only the enabled state follows the box; the value stays, and is saved and stored even while
    // the box is unchecked.
    s.regen.enabled = checked;
}

bool SetWumkinTypeChecked(Engine& e, int32_t row, bool checked)
{
    auto& c = e.setup.wumkinTypes.checked;
    // The row is checked here because callers pass on positions from files and stored text that
    // may not fit this MOD's list.
    if (row < 0 || row >= static_cast<int32_t>(c.size()))
        return false;
    if (c[row] != checked) {
        c[row] = checked;
        UpdateStartButton(e);
    }
    return true;
}

namespace {

std::string setupSection(const Engine& e)
{
    return e.game.modName + "-Setup";
}

// A stored number within the up-downs' type; each up-down then judges it by its own range.
std::optional<int32_t> wholeNumber(const std::string& text)
{
    return storedNumber(text, INT32_MIN, INT32_MAX);
}

// One key of the set-up's section: its text from the panel, and the panel's change a stored
// text makes, through the setters so a value the panel would refuse is left out.
struct SetupKey {
    const char* key;
    std::string (*text)(const SetupPanel&);
    void (*restore)(Engine&, const std::string&);
};

template <UpDown SetupPanel::*upDown>
std::string numberText(const SetupPanel& s)
{
    return storedNumberText((s.*upDown).value);
}

template <bool SetupPanel::*box>
std::string flagText(const SetupPanel& s)
{
    return storedFlagText(s.*box);
}

template <UpDown SetupPanel::*upDown>
void restoreNumber(Engine& e, const std::string& text)
{
    if (const auto n = wholeNumber(text))
        SetUpDownValue(e.setup.*upDown, *n);
}

template <bool SetupPanel::*box>
void restoreFlag(Engine& e, const std::string& text)
{
    if (const auto on = storedFlag(text))
        e.setup.*box = *on;
}

std::string typesText(const SetupPanel& s)
{
    std::string types;
    for (bool c : s.wumkinTypes.checked)
        types += c ? '1' : '0';
    return types;
}

// Game comes last: without a valid one nothing is restored, and it is applied after the rest.
const SetupKey kSetupKeys[] = {
    {"EnemyCount", numberText<&SetupPanel::wumkinLevels>, restoreNumber<&SetupPanel::wumkinLevels>},
    {"Difficulty", numberText<&SetupPanel::diff>, restoreNumber<&SetupPanel::diff>},
    {"RegenValue", numberText<&SetupPanel::regen>, restoreNumber<&SetupPanel::regen>},
    {"Health", numberText<&SetupPanel::health>,
     [](Engine& e, const std::string& text) {
         if (const auto n = wholeNumber(text))
             SetHealthValue(e, *n);
     }},
    {"EnemyInc", flagText<&SetupPanel::wumkinInc>, restoreFlag<&SetupPanel::wumkinInc>},
    {"DiffInc", flagText<&SetupPanel::diffInc>, restoreFlag<&SetupPanel::diffInc>},
    {"Regen", flagText<&SetupPanel::regenChecked>,
     [](Engine& e, const std::string& text) {
         if (const auto on = storedFlag(text))
             SetRegenChecked(e, *on);
     }},
    {"Types", typesText,
     [](Engine& e, const std::string& text) {
         for (size_t i = 0; i < text.size(); ++i)
             if (text[i] == '0' || text[i] == '1')
                 SetWumkinTypeChecked(e, static_cast<int32_t>(i), text[i] == '1');
     }},
    // The list's scheme loaded last is selected again; one no longer listed is left out.
    {"Scheme", [](const SetupPanel& s) { return s.schemeChosen; },
     [](Engine& e, const std::string& text) {
         const auto& files = e.setup.schemeFiles;
         const auto at = std::find(files.begin(), files.end(), text);
         if (text.empty() || at == files.end())
             return;
         e.setup.schemeChosen = text;
         e.setup.schemeSelected = static_cast<int32_t>(at - files.begin());
     }},
    {"Game", [](const SetupPanel& s) { return std::string(s.schemeGame ? "Scheme" : "Custom"); },
     [](Engine& e, const std::string& text) {
         text == "Scheme" ? ChooseSchemeGame(e) : ChooseCustomGame(e);
     }},
};

} // namespace

void StoreSetup(Engine& e)
{
    const std::string section = setupSection(e);
    for (const SetupKey& k : kSetupKeys)
        e.sv.settings.write(section, k.key, k.text(e.setup));
}

void RestoreSetup(Engine& e)
{
    const std::string section = setupSection(e);
    const std::string game = e.sv.settings.read(section, "Game", "");
    if (game != "Scheme" && game != "Custom")
        return;
    for (const SetupKey& k : kSetupKeys)
        k.restore(e, e.sv.settings.read(section, k.key, ""));
}

void CmdLoadSchemeClick(Engine& e)
{
    std::optional<std::string> chosen = e.sv.dialogs.openFile(kSchemeFilter, ModFilePath(e, ""));
    RefreshSchemeList(e);
    if (!chosen || chosen->empty())
        return;
    LoadScheme(e, *chosen);
    e.setup.schemeChosen.clear(); // a file that may lie outside the list
    UpdateStartButton(e);
    RefreshSchemeList(e);
}

void FilSchemeClick(Engine& e)
{
    SetupPanel& s = e.setup;
    const int32_t i = s.schemeSelected;
    if (i >= 0 && i < static_cast<int32_t>(s.schemeFiles.size())) {
        LoadScheme(e, resolvePath(SchemeListFolder(e)) + "/" + s.schemeFiles[i]);
        s.schemeChosen = s.schemeFiles[i];
        s.schemeSelected = -1; // a further click on the same file loads it again
    }
    UpdateStartButton(e);
}

void CmdSaveSchemeClick(Engine& e)
{
    SaveScheme(e);
    // Shows a newly saved file if it went into the listed folder; the selection is cleared even
    // when the save was cancelled.
    RefreshSchemeList(e);
}

} // namespace zb
