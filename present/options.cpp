// The per-MOD options in the settings store (game, keys, sound, controller, zoom), the
// background picture, and saving settings as one batch.
#include "present/options.h"

#include <charconv>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/media.h"
#include "platform/pictures.h"
#include "platform/settings.h"
#include "present/zoom.h"

namespace zb {

namespace {

// Every read and write of an option goes through this name, so modName must be set before options
// are loaded or saved; a MOD named "Foo" uses "Foo-Options".
std::string section(const Engine& e)
{
    return e.game.modName + "-Options";
}

// Stored flags are "True"/"False"; other text keeps the default.
bool readFlag(const Engine& e, const char* key, bool fallback)
{
    // The default goes in as text, in a spelling the tests below accept.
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
    // Out-of-range numbers are replaced by the default, not clamped: a Speed of 5 loads as 20, not
    // as the minimum 10.
    const std::string v = e.sv.settings.read(section(e), key, std::to_string(fallback));
    int64_t n = 0;
    const char* first = v.data();
    const char* last = first + v.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole text must be consumed, so "12x", a leading space and empty text all fail; a value
    // too big for 64 bits fails through ec.
    if (ec != std::errc() || end != last || first == last || n < lo || n > hi)
        return fallback;
    return n;
}

int16_t readKey(const Engine& e, const char* key, int16_t fallback)
{
    // The bounds are those of int16_t, so the cast cannot change the value.
    return static_cast<int16_t>(readNumber(e, key, fallback, INT16_MIN, INT16_MAX));
}

void write(Engine& e, const char* key, const std::string& value)
{
    e.sv.settings.write(section(e), key, value);
}
// Writes the spellings readFlag recognises, so a flag reads back as it was saved.
void writeFlag(Engine& e, const char* key, bool v)
{
    write(e, key, v ? "True" : "False");
}

// Optional keys: a settings file without them keeps the effects on at full volume.
void readSoundOptions(Engine& e)
{
    SoundOptions& s = e.soundOptions;
    s.effects = readFlag(e, "SoundEffects", true);
    s.musicVolume = static_cast<int32_t>(readNumber(e, "MusicVolume", 100, 0, 100));
    s.effectsVolume = static_cast<int32_t>(readNumber(e, "EffectsVolume", 100, 0, 100));
}

void writeSoundOptions(Engine& e)
{
    const SoundOptions& s = e.soundOptions;
    writeFlag(e, "SoundEffects", s.effects);
    write(e, "MusicVolume", std::to_string(s.musicVolume));
    write(e, "EffectsVolume", std::to_string(s.effectsVolume));
}

// The controller's bindings, one optional key per action: the inputs that do it, separated by
// spaces ("" none). A key that is absent or unreadable keeps the action's default inputs.
constexpr const char* kPadKeys[kPadActions] = {nullptr,        "PadLeft",   "PadRight",
                                               "PadCast",      "PadShield", "PadPrevSpell",
                                               "PadNextSpell", "PadPause",  "PadStop"};

// Empty text gives an empty list, meaning no inputs, while nullopt means unreadable; the caller
// treats the two differently. One bad word rejects the whole text: "3 x" gives nullopt, not {3}.
std::optional<std::vector<int32_t>> padInputs(const std::string& text)
{
    std::vector<int32_t> inputs;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        int32_t n = -1;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
        // n becomes an index into the bindings, so the range check here keeps readPadBindings
        // within the array.
        if (ec != std::errc() || end != word.data() + word.size() || n < 0 || n >= kPadInputs)
            return std::nullopt;
        inputs.push_back(n);
    }
    return inputs;
}

// Bindings are stored by input, one action each, while the settings are stored by action. Starting
// from the defaults, each readable key replaces its action's inputs. If two actions list the same
// input, the later one in kPadKeys gets it.
void readPadBindings(Engine& e)
{
    auto& bindings = e.pad.bindings;
    bindings = PadState::defaultBindings();
    // Starts at 1 because slot 0 of kPadKeys is a null pointer.
    for (int a = 1; a < kPadActions; ++a) {
        // "?" is not a number, so a key that falls back to it fails to parse and the action's
        // defaults stay; "" would instead unbind the action.
        const auto inputs = padInputs(e.sv.settings.read(section(e), kPadKeys[a], "?"));
        if (!inputs)
            continue;
        // The action's old inputs are released before the new ones are set; otherwise its defaults
        // would go on working beside the chosen inputs.
        const auto action = static_cast<PadAction>(a);
        for (PadAction& b : bindings)
            if (b == action)
                b = PadAction::None;
        for (int32_t n : *inputs)
            bindings[static_cast<size_t>(n)] = action;
    }
}

// Turns the table by input back into one text per action: inputs 2 and 5 bound to an action give
// "2 5". An action with no inputs is still written, as "", so that loading does not bring its
// defaults back.
void writePadBindings(Engine& e)
{
    for (int a = 1; a < kPadActions; ++a) {
        std::string inputs;
        for (int n = 0; n < kPadInputs; ++n)
            if (e.pad.bindings[static_cast<size_t>(n)] == static_cast<PadAction>(a))
                inputs += (inputs.empty() ? "" : " ") + std::to_string(n);
        write(e, kPadKeys[a], inputs);
    }
}

// The key names must match those LoadOptions and its helpers read; a name changed on one side only
// would make that option load as its default. SaveOptions runs this inside a batch.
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
    writeFlag(e, "PauseOnFocusLoss", g.pauseOnFocusLoss);
    write(e, "ControlMode", std::to_string(g.controlMode));
    const KeyBindings& k = e.keys;
    write(e, "KeyLeft", std::to_string(k.keyLeft));
    write(e, "KeyRight", std::to_string(k.keyRight));
    write(e, "KeyFire", std::to_string(k.keyFire));
    write(e, "KeyShift", std::to_string(k.keyShift));
    write(e, "KeyShield", std::to_string(k.keyShield));
    write(e, "KeyPause", std::to_string(k.keyPause));
    write(e, "KeyStop", std::to_string(k.keyStop));
    writeSoundOptions(e);
    writePadBindings(e);
    write(e, "Zoom", std::to_string(e.play.zoom));
}

} // namespace

// Changes only the loaded surface. The path in game.backgroundPicture stays as it is, so a picture
// that fails to load is still saved under its name.
void SetBackgroundPicture(Engine& e, const std::string& path)
{
    auto picture = e.sv.pictures.load(resolvePath(path));
    e.field.backgroundPicture = picture ? std::move(*picture) : Surface();
}

// Needs modName and modPath already set: one picks the section, the other builds the default
// picture path.
void LoadOptions(Engine& e)
{
    GameState& g = e.game;
    g.noTransparency = readFlag(e, "Trans", false);
    g.showBackground = readFlag(e, "ShowPic", true);
    g.flicker = readFlag(e, "Flicker", false);
    // The dialog's range; a hand-edited interval outside it would stall or crawl.
    e.timPlay.interval = static_cast<int32_t>(readNumber(e, "Speed", 20, 10, 200));
    e.field.backColor = static_cast<int32_t>(readNumber(e, "Color", 0, 0, 0xFFFFFF));
    // The path is joined without a separator, so modPath has to end in one.
    g.backgroundPicture = e.sv.settings.read(section(e), "Picture", g.modPath + "background.bmp");
    g.playMusic = readFlag(e, "PlayMusic", true);
    // Optional: a settings file without it pauses, as the first run does.
    g.pauseOnFocusLoss = readFlag(e, "PauseOnFocusLoss", true);
    g.controlMode = static_cast<int16_t>(readNumber(e, "ControlMode", 0, 0, 1));
    KeyBindings& k = e.keys;
    // The default codes here and below are Left arrow, Right arrow, Space, Shift and Ctrl.
    k.keyLeft = readKey(e, "KeyLeft", 37);
    k.keyRight = readKey(e, "KeyRight", 39);
    k.keyFire = readKey(e, "KeyFire", 32);
    k.keyShift = readKey(e, "KeyShift", 16);
    k.keyShield = readKey(e, "KeyShield", 17);
    // Optional keys: the Pause key pauses and Stop has only its button's access key.
    k.keyPause = readKey(e, "KeyPause", kKeyPause);
    k.keyStop = readKey(e, "KeyStop", 0);
    readSoundOptions(e);
    // Must follow readSoundOptions, or the player would get the previous volumes.
    UseSoundOptions(e);
    readPadBindings(e);
    // Two checks: the range makes the cast lossless, then IsZoomChoice turns down numbers in range
    // that are not on offer.
    const int32_t zoom = static_cast<int32_t>(readNumber(e, "Zoom", kZoomDefault, 0, 1000));
    e.play.zoom = IsZoomChoice(zoom) ? zoom : kZoomDefault;

    // With the background off, the picture already on picBack stays.
    if (g.showBackground)
        SetBackgroundPicture(e, g.backgroundPicture);
    // With flicker on, picFore is hidden.
    e.field.picForeVisible = !g.flicker;
}

void SaveSettings(Engine& e, const std::function<void()>& writes)
{
    {
        // The inner block ends the batch before the failure is asked for; without it, saveFailure
        // would be read while the batch was still open.
        SettingsBatch whole(e.sv.settings);
        writes();
    }
    const auto failure = e.sv.settings.saveFailure();
    if (!failure || e.saveFailureShown)
        return;
    // Set before the dialog opens, so another save made while it is showing does not raise a
    // second one.
    e.saveFailureShown = true;
    e.sv.dialogs.error("High scores and options cannot be saved: the settings file\n" +
                           ReportQuote(failure->file, kReportPathChars) + "\ncannot be written (" +
                           failure->reason +
                           ").\n\nThe game goes on; what this session changes is kept "
                           "until the program ends.",
                       kProgramTitle);
}

// Passes on the volumes only; the effects on/off flag is not part of this call.
void UseSoundOptions(Engine& e)
{
    e.sv.media.setVolumes(e.soundOptions.musicVolume, e.soundOptions.effectsVolume);
}

void SaveOptions(Engine& e)
{
    // Capturing by reference is enough, since SaveSettings runs the function before it returns.
    SaveSettings(e, [&e] { writeOptions(e); });
}

} // namespace zb
