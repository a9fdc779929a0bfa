// The start panel's rules (game type, up-downs, type list), its scheme files (.zfs) and the
// set-up kept per MOD in the settings.
#include "content/setup_panel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "content/items.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace zb {

namespace {

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

bool hasSchemeExtension(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".zfs";
}

// The list's folder without trailing separators, as the file list reports its path.
std::string listFolder(const Engine& e)
{
    std::string f = e.setup.schemeFolder;
    while (f.size() > 1 && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    return f;
}

void appendNumber(std::string& out, int32_t v)
{
    out += v < 0 ? '-' : ' ';
    out += std::to_string(v < 0 ? -static_cast<int64_t>(v) : v);
    out += " \r\n";
}

// A value inside its control's range.
int16_t rangedItem(ItemReader& in, const std::string& field, const UpDown& u)
{
    return static_cast<int16_t>(in.wholeItem(field, u.min, u.max));
}

bool stateItem(ItemReader& in, const std::string& field)
{
    return in.wholeItem(field + " as 0 or 1", 0, 1) == 1;
}

} // namespace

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

bool SetUpDownValue(UpDown& u, int32_t value)
{
    if (value < u.min || value > u.max)
        return false;
    u.value = value;
    return true;
}

// The guard flags let a change of one set the other once without the other writing back.
bool SetHealthValue(Engine& e, int32_t value)
{
    SetupPanel& s = e.setup;
    const int32_t before = s.health.value;
    if (!SetUpDownValue(s.health, value))
        return false;
    if (value == before)
        return true; // no change, no change event
    s.healthChanging = true;
    if (!s.manaChanging)
        SetMagicValue(e, 10 - s.health.value);
    s.healthChanging = false;
    return true;
}

bool SetMagicValue(Engine& e, int32_t value)
{
    SetupPanel& s = e.setup;
    const int32_t before = s.magic.value;
    if (!SetUpDownValue(s.magic, value))
        return false;
    if (value == before)
        return true;
    s.manaChanging = true;
    if (!s.healthChanging)
        SetHealthValue(e, 10 - s.magic.value);
    s.manaChanging = false;
    return true;
}

void SetRegenChecked(Engine& e, bool checked)
{
    SetupPanel& s = e.setup;
    if (s.regenChecked == checked)
        return; // the box raises its Click only on a change
    s.regenChecked = checked;
    s.regenLabelEnabled = checked;
    s.regen.enabled = checked;
}

bool SetWumkinTypeChecked(Engine& e, int32_t row, bool checked)
{
    auto& c = e.setup.wumkinTypes.checked;
    if (row < 0 || row >= static_cast<int32_t>(c.size()))
        return false;
    if (c[row] != checked) {
        c[row] = checked;
        UpdateStartButton(e);
    }
    return true;
}

void PointSchemeList(Engine& e, const std::string& folder)
{
    e.setup.schemeFolder = folder;
    RefreshSchemeList(e);
}

void RefreshSchemeList(Engine& e)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    const std::string folder = listFolder(e);
    if (!folder.empty()) {
        for (fs::directory_iterator it(resolvePath(folder), ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code fileEc;
            if (hasSchemeExtension(name) && it->is_regular_file(fileEc))
                files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end(), lessIgnoringCase);
    e.setup.schemeFiles = std::move(files);
    ++e.setup.schemeFilesVersion;
    e.setup.schemeSelected = -1;
}

std::string SchemeText(const Engine& e)
{
    const SetupPanel& s = e.setup;
    std::string out;
    appendNumber(out, s.wumkinLevels.value);
    appendNumber(out, s.diff.value);
    appendNumber(out, s.health.value);
    appendNumber(out, s.magic.value);
    appendNumber(out, s.wumkinInc ? 1 : 0);
    appendNumber(out, s.diffInc ? 1 : 0);
    appendNumber(out, static_cast<int32_t>(s.wumkinTypes.checked.size()));
    for (bool c : s.wumkinTypes.checked)
        out += c ? "#TRUE#\r\n" : "#FALSE#\r\n";
    appendNumber(out, s.regenChecked ? 1 : 0);
    appendNumber(out, s.regen.value);
    return out;
}

void ReadScheme(Engine& e, ItemReader& in)
{
    SetupPanel& s = e.setup;
    SetUpDownValue(s.wumkinLevels, rangedItem(in, "the enemy count", s.wumkinLevels));
    SetUpDownValue(s.diff, rangedItem(in, "the difficulty", s.diff));
    SetHealthValue(e, rangedItem(in, "health x 100", s.health));
    SetMagicValue(e, rangedItem(in, "mana x 100", s.magic));
    s.wumkinInc = stateItem(in, "the enemy-count increment");
    s.diffInc = stateItem(in, "the difficulty increment");
    const int32_t types = static_cast<int32_t>(s.wumkinTypes.items.size());
    const int32_t n = in.wholeItem("the number of enemy types, at most the MOD's", 0, types);
    for (int32_t i = 0; i < n; ++i)
        SetWumkinTypeChecked(e, i, in.flagItem("the check of enemy type row " + std::to_string(i)));
    SetRegenChecked(e, stateItem(in, "the auto-regen state"));
    SetUpDownValue(s.regen, rangedItem(in, "the auto-regen value", s.regen));
}

void LoadScheme(Engine& e, const std::string& path)
{
    const SetupPanel before = e.setup;
    try {
        ItemReader in = ItemReader::open(resolvePath(path));
        ReadScheme(e, in);
    } catch (const ReadError& bad) {
        e.setup = before;
        e.sv.dialogs.error("The scheme cannot be used, so the set-up stays as it was.\n\n" +
                               std::string(bad.what()),
                           "Load Scheme");
    }
}

void SaveScheme(Engine& e)
{
    std::optional<std::string> chosen = e.sv.dialogs.saveFile(kSchemeFilter, e.sv.programFolder);
    if (!chosen || chosen->empty())
        return;
    std::string path = *chosen;
    // A name typed without an extension gets the one the scheme list looks for.
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.find('.') == std::string::npos)
        path += ".zfs";
    if (!writeFileAtomically(path, SchemeText(e)))
        e.sv.dialogs.error("The scheme could not be saved as \"" + path +
                               "\".\n\nCheck that the folder exists and that you may write "
                               "there, then save it again.",
                           "Save Scheme");
}

namespace {

std::string setupSection(const Engine& e)
{
    return e.game.modName + "-Setup";
}

// The stored whole number, or nullopt when it is not one.
std::optional<int32_t> storedNumber(const Engine& e, const char* key)
{
    const std::string text = e.sv.settings.read(setupSection(e), key, "");
    int32_t v = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

const char* flagText(bool on)
{
    return on ? "True" : "False";
}

} // namespace

void StoreSetup(Engine& e)
{
    const SetupPanel& s = e.setup;
    SettingsStore& store = e.sv.settings;
    const std::string section = setupSection(e);
    std::string types;
    for (bool c : s.wumkinTypes.checked)
        types += c ? '1' : '0';
    const std::pair<const char*, std::string> values[] = {
        {"Game", s.schemeGame ? "Scheme" : "Custom"},
        {"EnemyCount", std::to_string(s.wumkinLevels.value)},
        {"Difficulty", std::to_string(s.diff.value)},
        {"Health", std::to_string(s.health.value)},
        {"EnemyInc", flagText(s.wumkinInc)},
        {"DiffInc", flagText(s.diffInc)},
        {"Regen", flagText(s.regenChecked)},
        {"RegenValue", std::to_string(s.regen.value)},
        {"Types", types},
    };
    for (const auto& [key, value] : values)
        store.write(section, key, value);
}

void RestoreSetup(Engine& e)
{
    SetupPanel& s = e.setup;
    const std::string section = setupSection(e);
    const std::string game = e.sv.settings.read(section, "Game", "");
    if (game != "Scheme" && game != "Custom")
        return;
    const std::pair<UpDown*, const char*> plain[] = {
        {&s.wumkinLevels, "EnemyCount"}, {&s.diff, "Difficulty"}, {&s.regen, "RegenValue"}};
    for (const auto& [upDown, key] : plain)
        if (const auto v = storedNumber(e, key))
            SetUpDownValue(*upDown, *v);
    if (const auto v = storedNumber(e, "Health"))
        SetHealthValue(e, *v);
    const std::pair<bool*, const char*> flags[] = {{&s.wumkinInc, "EnemyInc"},
                                                   {&s.diffInc, "DiffInc"}};
    for (const auto& [flag, key] : flags) {
        const std::string v = e.sv.settings.read(section, key, "");
        if (v == "True" || v == "False")
            *flag = v == "True";
    }
    const std::string regen = e.sv.settings.read(section, "Regen", "");
    if (regen == "True" || regen == "False")
        SetRegenChecked(e, regen == "True");
    const std::string types = e.sv.settings.read(section, "Types", "");
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == '0' || types[i] == '1')
            SetWumkinTypeChecked(e, static_cast<int32_t>(i), types[i] == '1');
    game == "Scheme" ? ChooseSchemeGame(e) : ChooseCustomGame(e);
}

void CmdLoadSchemeClick(Engine& e)
{
    std::optional<std::string> chosen = e.sv.dialogs.openFile(kSchemeFilter, ModFilePath(e, ""));
    RefreshSchemeList(e);
    if (!chosen || chosen->empty())
        return;
    LoadScheme(e, *chosen);
    UpdateStartButton(e);
    RefreshSchemeList(e);
}

void FilSchemeClick(Engine& e)
{
    SetupPanel& s = e.setup;
    const int32_t i = s.schemeSelected;
    if (i >= 0 && i < static_cast<int32_t>(s.schemeFiles.size())) {
        LoadScheme(e, resolvePath(listFolder(e)) + "/" + s.schemeFiles[i]);
        s.schemeSelected = -1; // a further click on the same file loads it again
    }
    UpdateStartButton(e);
}

void CmdSaveSchemeClick(Engine& e)
{
    SaveScheme(e);
    RefreshSchemeList(e);
}

} // namespace zb
