// Test games of what the editor holds, and their inputs played again.
#include "shell/editor/test_play.h"

#include <algorithm>
#include <memory>

#include "content/items.h"
#include "core/engine.h"
#include "platform/headless.h"
#include "platform/settings.h"
#include "platform/text_source.h"
#include "play/game.h"
#include "present/options.h"
#include "shell/check.h"
#include "shell/editor/mod_document.h"
#include "shell/load_mod.h"

namespace zb {

namespace {

// The document's held texts over the disk.
std::unique_ptr<HeldTexts> heldTexts(const ModDocument& doc)
{
    // Only changed text files are put in, under their full path; the others are left to be read
    // from disk.
    auto held = std::make_unique<HeldTexts>();
    for (const ModDocumentFile& f : doc.files())
        if (f.isText() && f.changed())
            held->hold(f.path, f.held);
    return held;
}

// A recording's body as a replay's source.
class RecordedBody : public ReplaySource {
public:
    explicit RecordedBody(const std::vector<ReplayEntry>& body) : body_(body) {}
    std::optional<ReplayEntry> next() override
    {
        if (at_ == body_.size())
            return std::nullopt;
        return body_[at_++];
    }

private:
    // A reference, not a copy: the recording's body must outlive this source.
    const std::vector<ReplayEntry>& body_;
    size_t at_ = 0;
};

std::string editorSection(const std::string& modName)
{
    return modName + "-Editor";
}

// A stored whole number, the fallback where it is none.
int64_t storedWhole(const Engine& e, const std::string& section, const char* key, int64_t fallback)
{
    // A missing key reads as "", on which stoll throws, as it does on a number too large; both
    // give the fallback. "12x" parses as 12 but uses 2 of 3 characters, so it is refused too.
    const std::string text = e.sv.settings.read(section, key, "");
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used);
        return used == text.size() ? v : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

TestSetup RememberedTestSetup(const Engine& e, const std::string& modName)
{
    const std::string section = editorSection(modName);
    TestSetup s;
    // Clamped while still 64 bits wide, so a stored 5000000000 becomes 999 instead of being cut to
    // some other number by the cast.
    s.level = int32_t(std::clamp<int64_t>(storedWhole(e, section, "TestLevel", 1), 1, 999));
    s.difficulty =
        int32_t(std::clamp<int64_t>(storedWhole(e, section, "TestDifficulty", 5), 1, 25));
    s.seed = uint64_t(std::max<int64_t>(0, storedWhole(e, section, "TestSeed", 1)));
    // One character for each type, in order: "101" checks the first and third. Any character but
    // '1' counts as unchecked.
    for (char c : e.sv.settings.read(section, "TestTypes", ""))
        s.types.push_back(c == '1');
    return s;
}

void RememberTestSetup(Engine& e, const std::string& modName, const TestSetup& setup)
{
    const std::string section = editorSection(modName);
    std::string types;
    for (bool t : setup.types)
        types += t ? '1' : '0';
    SaveSettings(e, [&] {
        e.sv.settings.write(section, "TestLevel", std::to_string(setup.level));
        e.sv.settings.write(section, "TestDifficulty", std::to_string(setup.difficulty));
        e.sv.settings.write(section, "TestSeed", std::to_string(setup.seed));
        e.sv.settings.write(section, "TestTypes", types);
    });
}

// Where the enemies rise by level, the setup's level is turned into extra ones: level 4 on a panel
// value of 2 gives 2 + 3 = 5, held to the panel's maximum. Level 1 adds none.
std::optional<TestGame> StartTestGame(Engine& e, const ModDocument& doc, int32_t i,
                                      const TestSetup& setup)
{
    // The panel is copied before the load and the settings below change it; EndTestGame puts this
    // copy back.
    TestGame game{i, e.setup};
    // The engine gets only a bare pointer to these texts, so it is cleared after the load, whether
    // that worked or not, before they are destroyed on return.
    const std::unique_ptr<HeldTexts> held = heldTexts(doc);
    e.sv.texts = held.get();
    e.currentMod = static_cast<int16_t>(i);
    const bool loaded = LoadModOrReport(e);
    e.sv.texts = nullptr; // a game reads nothing more
    if (!loaded)
        return std::nullopt;
    SetupPanel& s = e.setup;
    s.schemeGame = false;
    s.diff.value = std::clamp(setup.difficulty, s.diff.min, s.diff.max);
    // Level L has the enemies that the rises of the levels before it gave; its number stays 1,
    // as the recording knows no other start.
    if (s.wumkinInc)
        s.wumkinLevels.value =
            std::min(s.wumkinLevels.max, s.wumkinLevels.value + std::max(0, setup.level - 1));
    std::vector<bool>& checked = s.wumkinTypes.checked;
    // An empty list and a list of only false both mean every type. With {true} and three types in
    // the MOD, only the first is checked.
    const bool all = std::none_of(setup.types.begin(), setup.types.end(), [](bool b) { return b; });
    for (size_t t = 0; t < checked.size(); ++t)
        checked[t] = all || (t < setup.types.size() && setup.types[t]);
    // A given seed, and shown as a replay is: never ranked, never kept as the last game.
    Recording& r = e.recording;
    r.seedGiven = true;
    r.givenSeed = setup.seed;
    r.playback = true;
    StartGame(e);
    return game;
}

Replay EndTestGame(Engine& e, const TestGame& game)
{
    if (e.game.running)
        StopGame(e);
    // Copied before the MOD is loaded again, so that nothing the load does to the engine can touch
    // the result.
    Replay test = e.recording.replay;
    e.recording.finished = false;
    e.recording.playback = false;
    e.currentMod = static_cast<int16_t>(game.mod);
    // sv.texts is null by now, so this load takes the files from disk, without the editor's
    // unsaved changes.
    LoadModOrReport(e);
    // Comes after the load, so the player's choices have the last word over what loading puts on
    // the panel.
    e.setup = game.playerSetup;
    return test;
}

Divergence ReplayOnHeld(PictureLoader& pictures, const std::string& programFolder,
                        const ModDocument& doc, const Replay& test)
{
    Divergence d;
    // Declared before the engine so that it is destroyed after it: the engine keeps a pointer to
    // these texts for the whole replay.
    const std::unique_ptr<HeldTexts> held = heldTexts(doc);
    HeadlessEngine run(pictures, programFolder);
    Engine& e = *run.engine;
    e.sv.texts = held.get();
    // The catalogue is this one MOD, so index 0 is the document's entry.
    e.mods[0] = doc.mod();
    e.modCount = 1;
    e.currentMod = 0;
    try {
        LoadMod(e);
    } catch (const std::exception& err) {
        d.error = err.what();
        return d;
    }
    e.field.drawn = false; // nobody looks
    // lastFrame ends as the frame of the last input. A game that ended may have run on without
    // input, so its own count replaces that: last input at 900, 1200 frames in the result, gives
    // 1200.
    ReplayOutline outline{test.header, test.result, 0};
    for (const ReplayEntry& en : test.body)
        outline.lastFrame = FrameOf(en);
    if (test.result.ended)
        outline.lastFrame = test.result.frames;
    RecordedBody body(test.body);
    ReplayPlayer player(e, outline, body);
    try {
        player.start();
        while (player.step()) {
        }
    } catch (const ReadError& err) {
        d.error = err.what();
        return d;
    }
    d.desync = player.desync();
    d.frames = player.frame();
    return d;
}

std::string DivergenceText(const Divergence& d)
{
    // The error is tested first because a failed load leaves desync empty, which would otherwise
    // read as the same play.
    if (!d.error.empty())
        return "The MOD as held cannot be played: " + d.error;
    if (!d.desync)
        return "The same play goes the same way (" + std::to_string(d.frames) + " frames).";
    return "The same play goes another way at level " + std::to_string(d.desync->level) +
           ", frame " + std::to_string(d.desync->frame) + ": " + d.desync->what;
}

} // namespace zb
