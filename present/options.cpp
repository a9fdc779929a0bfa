#include "present/options.h"

#include <charconv>
#include <functional>

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/settings.h"
#include "present/zoom.h"

namespace zb {

namespace {

std::string section(const Engine& e)
{
    return e.game.modName + "-Options";
}

// Stored flags are "True"/"False"; other text keeps the default.
bool readFlag(const Engine& e, const char* key, bool fallback)
{
    const std::string v = e.sv.settings.read(section(e), key, fallback ? "True" : "False");
    if (v == "True" || v == "true" || v == "TRUE")
        return true;
    if (v == "False" || v == "false" || v == "FALSE")
        return false;
    return fallback;
}

// A whole number within [lo, hi]; text that is not one keeps the default.
int64_t readNumber(const Engine& e, const char* key, int64_t fallback, int64_t lo, int64_t hi)
{
    const std::string v = e.sv.settings.read(section(e), key, std::to_string(fallback));
    int64_t n = 0;
    const char* first = v.data();
    const char* last = first + v.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || first == last || n < lo || n > hi)
        return fallback;
    return n;
}

int16_t readKey(const Engine& e, const char* key, int16_t fallback)
{
    return static_cast<int16_t>(readNumber(e, key, fallback, INT16_MIN, INT16_MAX));
}

void write(Engine& e, const char* key, const std::string& value)
{
    e.sv.settings.write(section(e), key, value);
}
void writeFlag(Engine& e, const char* key, bool v)
{
    write(e, key, v ? "True" : "False");
}

void writeOptions(Engine& e)
{
    const GameState& g = e.game;
    writeFlag(e, "Trans", g.noTransparency);
    writeFlag(e, "ShowPic", g.showBackground);
    writeFlag(e, "Flicker", g.flicker);
    write(e, "Speed", std::to_string(e.timPlay.interval));
    write(e, "Color", std::to_string(e.field.backColor));
    write(e, "Picture", g.backgroundPicture);
    writeFlag(e, "PlayMusic", g.playMusic);
    write(e, "ControlMode", std::to_string(g.controlMode));
    const KeyBindings& k = e.keys;
    write(e, "KeyLeft", std::to_string(k.keyLeft));
    write(e, "KeyRight", std::to_string(k.keyRight));
    write(e, "KeyFire", std::to_string(k.keyFire));
    write(e, "KeyShift", std::to_string(k.keyShift));
    write(e, "KeyShield", std::to_string(k.keyShield));
    write(e, "Zoom", std::to_string(e.play.zoom));
}

} // namespace

void SetBackgroundPicture(Engine& e, const std::string& path)
{
    auto picture = e.sv.pictures.load(resolvePath(path));
    e.field.backgroundPicture = picture ? std::move(*picture) : Surface();
}

void LoadOptions(Engine& e)
{
    GameState& g = e.game;
    g.noTransparency = readFlag(e, "Trans", false);
    g.showBackground = readFlag(e, "ShowPic", true);
    g.flicker = readFlag(e, "Flicker", false);
    // The dialog's range; a hand-edited interval outside it would stall or crawl.
    e.timPlay.interval = static_cast<int32_t>(readNumber(e, "Speed", 20, 10, 200));
    e.field.backColor = static_cast<int32_t>(readNumber(e, "Color", 0, 0, 0xFFFFFF));
    g.backgroundPicture = e.sv.settings.read(section(e), "Picture", g.modPath + "background.bmp");
    g.playMusic = readFlag(e, "PlayMusic", true);
    g.controlMode = static_cast<int16_t>(readNumber(e, "ControlMode", 0, 0, 1));
    KeyBindings& k = e.keys;
    k.keyLeft = readKey(e, "KeyLeft", 37);
    k.keyRight = readKey(e, "KeyRight", 39);
    k.keyFire = readKey(e, "KeyFire", 32);
    k.keyShift = readKey(e, "KeyShift", 16);
    k.keyShield = readKey(e, "KeyShield", 17);
    const int32_t zoom = static_cast<int32_t>(readNumber(e, "Zoom", kZoomDefault, 0, 1000));
    e.play.zoom = IsZoomChoice(zoom) ? zoom : kZoomDefault;

    // With the background off, the picture already on picBack stays.
    if (g.showBackground)
        SetBackgroundPicture(e, g.backgroundPicture);
    e.field.picForeVisible = !g.flicker;
}

void SaveSettings(Engine& e, const std::function<void()>& writes)
{
    {
        SettingsBatch whole(e.sv.settings);
        writes();
    }
    const auto failure = e.sv.settings.saveFailure();
    if (!failure || e.saveFailureShown)
        return;
    e.saveFailureShown = true;
    e.sv.dialogs.message("High scores and options cannot be saved: the settings file\n" +
                             ReportQuote(failure->file, kReportPathChars) +
                             "\ncannot be written (" + failure->reason +
                             ").\n\nThe game goes on; what this session changes is kept "
                             "until the program ends.",
                         kProgramTitle);
}

void SaveOptions(Engine& e)
{
    SaveSettings(e, [&e] { writeOptions(e); });
}

} // namespace zb
