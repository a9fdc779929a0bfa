// The per-MOD options in the settings store (game, keys, sound, controller, zoom) and the
// background picture.
#include "present/options.h"
#include "present/draw.h"

#include <optional>
#include <sstream>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/engine.h"
#include "core/limits.h"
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

// A stored value that is absent or unreadable keeps the default.
bool readFlag(const Engine& e, const char* key, bool fallback)
{
    return storedFlag(e.sv.settings.read(section(e), key, "")).value_or(fallback);
}

// A whole number within [lo, hi].
int64_t readNumber(const Engine& e, const char* key, int64_t fallback, int64_t lo, int64_t hi)
{
    return storedNumber(e.sv.settings.read(section(e), key, ""), lo, hi).value_or(fallback);
}

void write(Engine& e, const char* key, const std::string& value)
{
    e.sv.settings.write(section(e), key, value);
}

// Where an option key's value lives.
using OptionField = std::variant<bool*, int16_t*, int32_t*, std::string*>;

// The field of an engine part, e.g. at<&Engine::game, &GameState::flicker>.
template <auto part, auto member>
OptionField at(Engine& e)
{
    return &((e.*part).*member);
}

// One key of the options section: where its value lives, its default, and for a number the
// range a hand-edited value must keep to. A text's default comes from the engine.
struct OptionKey {
    const char* key;
    OptionField (*field)(Engine&);
    int64_t fallback = 0; // a flag's: 1 on
    int64_t lo = 0, hi = 0;
    std::string (*fallbackText)(const Engine&) = nullptr;
};

constexpr int64_t kAnyKeyLo = INT16_MIN, kAnyKeyHi = INT16_MAX;

const OptionKey kOptionKeys[] = {
    {"Trans", at<&Engine::game, &GameState::noTransparency>, 0},
    {"ShowPic", at<&Engine::game, &GameState::showBackground>, 1},
    {"Flicker", at<&Engine::game, &GameState::flicker>, 0},
    // The dialog's range; a hand-edited interval outside it would stall or crawl.
    {"Speed", at<&Engine::timPlay, &FrameTimer::interval>, 20, 10, 200},
    {"Color", at<&Engine::field, &Field::backColor>, 0, 0, 0xFFFFFF},
    {"Picture", at<&Engine::game, &GameState::backgroundPicture>, 0, 0, 0,
     [](const Engine& e) { return resolveModFile(e.game.modPath, "background.bmp"); }},
    {"PlayMusic", at<&Engine::game, &GameState::playMusic>, 1},
    // Optional: a settings file without it pauses, as the first run does.
    {"PauseOnFocusLoss", at<&Engine::game, &GameState::pauseOnFocusLoss>, 1},
    {"ControlMode", at<&Engine::game, &GameState::controlMode>, 0, 0, 1},
    {"KeyLeft", at<&Engine::keys, &KeyBindings::keyLeft>, KeyBindings::defaults().keyLeft,
     kAnyKeyLo, kAnyKeyHi},
    {"KeyRight", at<&Engine::keys, &KeyBindings::keyRight>, KeyBindings::defaults().keyRight,
     kAnyKeyLo, kAnyKeyHi},
    {"KeyFire", at<&Engine::keys, &KeyBindings::keyFire>, KeyBindings::defaults().keyFire,
     kAnyKeyLo, kAnyKeyHi},
    {"KeyShift", at<&Engine::keys, &KeyBindings::keyShift>, KeyBindings::defaults().keyShift,
     kAnyKeyLo, kAnyKeyHi},
    {"KeyShield", at<&Engine::keys, &KeyBindings::keyShield>, KeyBindings::defaults().keyShield,
     kAnyKeyLo, kAnyKeyHi},
    // Optional keys: the Pause key pauses and Stop has only its button's access key.
    {"KeyPause", at<&Engine::keys, &KeyBindings::keyPause>, kKeyPause, kAnyKeyLo, kAnyKeyHi},
    {"KeyStop", at<&Engine::keys, &KeyBindings::keyStop>, 0, kAnyKeyLo, kAnyKeyHi},
    // Optional keys: a settings file without them keeps the effects on at full volume.
    {"SoundEffects", at<&Engine::soundOptions, &SoundOptions::effects>, 1},
    {"MusicVolume", at<&Engine::soundOptions, &SoundOptions::musicVolume>, 100, 0, 100},
    {"EffectsVolume", at<&Engine::soundOptions, &SoundOptions::effectsVolume>, 100, 0, 100},
    // Optional: the effects a MOD's feedback.txt asks for show, as a first run shows them.
    {"ScreenShake", at<&Engine::feedback, &Feedback::shakeOn>, 1},
    {"Flashes", at<&Engine::feedback, &Feedback::flashesOn>, 1},
    // Optional: 100 % when absent; a number that is no zoom choice is put right after the read.
    {"Zoom", at<&Engine::play, &PlayWindow::zoom>, kZoomDefault, 0, 1000},
};

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without deduction of aggregates (clang 14, which tidy runs on).
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void readOption(Engine& e, const OptionKey& k)
{
    std::visit(Overloaded{[&](bool* flag) { *flag = readFlag(e, k.key, k.fallback != 0); },
                          [&](std::string* text) {
                              *text = e.sv.settings.read(section(e), k.key, k.fallbackText(e));
                          },
                          [&](auto* number) {
                              using Number = std::remove_pointer_t<decltype(number)>;
                              *number =
                                  static_cast<Number>(readNumber(e, k.key, k.fallback, k.lo, k.hi));
                          }},
               k.field(e));
}

void writeOption(Engine& e, const OptionKey& k)
{
    std::visit(Overloaded{[&](bool* flag) { write(e, k.key, storedFlagText(*flag)); },
                          [&](std::string* text) { write(e, k.key, *text); },
                          [&](auto* number) { write(e, k.key, storedNumberText(*number)); }},
               k.field(e));
}

// The controller's bindings, one optional key per action: the inputs that do it, separated by
// spaces ("" none). A key that is absent or unreadable keeps the action's default inputs.
constexpr const char* kPadKeys[kPadActions] = {nullptr,        "PadLeft",   "PadRight",
                                               "PadCast",      "PadShield", "PadPrevSpell",
                                               "PadNextSpell", "PadPause",  "PadStop"};

std::optional<std::vector<int32_t>> padInputs(const std::string& text)
{
    std::vector<int32_t> inputs;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto n = storedNumber(word, 0, kPadInputs - 1);
        if (!n)
            return std::nullopt;
        inputs.push_back(static_cast<int32_t>(*n));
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

void writePadBindings(Engine& e)
{
    for (int a = 1; a < kPadActions; ++a) {
        std::string inputs;
        for (int n = 0; n < kPadInputs; ++n)
            if (e.pad.bindings[static_cast<size_t>(n)] == static_cast<PadAction>(a))
                inputs += (inputs.empty() ? "" : " ") + storedNumberText(n);
        write(e, kPadKeys[a], inputs);
    }
}

void writeOptions(Engine& e)
{
    for (const OptionKey& k : kOptionKeys)
        writeOption(e, k);
    writePadBindings(e);
}

} // namespace

void SetBackgroundPicture(Engine& e, const std::string& path)
{
    auto picture = e.sv.pictures.load(resolvePath(path));
    SetFieldBackground(e.field, picture ? std::move(*picture) : Surface());
}

void LoadOptions(Engine& e)
{
    for (const OptionKey& k : kOptionKeys)
        readOption(e, k);
    UseSoundOptions(e);
    readPadBindings(e);
    if (!IsZoomChoice(e.play.zoom))
        e.play.zoom = kZoomDefault;

    const GameState& g = e.game;
    // With the background off, the picture already on picBack stays.
    if (g.showBackground)
        SetBackgroundPicture(e, g.backgroundPicture);
    e.field.picForeVisible = !g.flicker;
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
