// The test platform: doubles for every service that would reach the user, and the rig that
// puts an engine on real files in a temporary folder.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/headless.h"
#include "platform/launcher.h"
#include "platform/media.h"
#include "platform/qt/qt_pictures.h"
#include "platform/random.h"
#include "platform/window_host.h"
#include "support/temp_folder.h"

namespace zb::test {

// Records what it was asked to open.
struct RecordingLauncher : Launcher {
    std::vector<std::string> editor, browser;
    bool opens = true; // false: the desktop has no program for any file
    bool openInEditor(const std::string& p) override
    {
        editor.push_back(p);
        return opens;
    }
    bool openInBrowser(const std::string& p) override
    {
        browser.push_back(p);
        return opens;
    }
};

// Answers modal dialogs from scripts and records what they showed.
struct ScriptedDialogs : Dialogs {
    struct Shown {
        std::string text, title;
        bool error = false; // shown with the error icon
    };
    std::vector<Shown> messages;     // message(), error() and confirm()
    std::deque<bool> confirmAnswers; // default OK
    std::deque<bool> offerAnswers;   // errorOffering: default OK, not the offer
    std::vector<std::string> offers; // the offers errorOffering showed
    std::deque<int> chooseAnswers;   // default the first choice
    std::deque<std::optional<std::string>> inputAnswers, fileAnswers;
    std::deque<std::optional<int32_t>> colorAnswers;
    std::vector<std::string> fileFilters, fileFolders;
    // Runs while an input box is up, to look at the window behind it.
    std::function<void()> whileInputShown;

    void message(const std::string& text, const std::string& title) override;
    void error(const std::string& text, const std::string& title) override;
    bool errorOffering(const std::string& text, const std::string& title,
                       const std::string& offer) override;
    bool confirm(const std::string& text, const std::string& title) override;
    int choose(const std::string& text, const std::string& title,
               const std::vector<std::string>& choices) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& preset) override;
    std::optional<std::string> openFile(const std::string& filter,
                                        const std::string& folder) override;
    std::optional<std::string> saveFile(const std::string& filter,
                                        const std::string& folder) override;
    std::optional<int32_t> chooseColor(int32_t initial) override;
};

// Draws the queued values first, then a fixed-seed sequence.
struct ScriptedRandom : Random {
    static constexpr uint64_t kFallbackSeed = 12345;
    std::deque<double> queued;
    MersenneRandom fallback{kFallbackSeed};
    int seeded = 0;
    double next() override;
    uint64_t seedFromClock() override
    {
        ++seeded;
        return kFallbackSeed;
    }
    void seed(uint64_t s) override { fallback.seed(s); }
};

struct RecordingMedia : MediaPlayer {
    std::vector<std::string> commands; // "Close", "Open <path>", "Play"
    bool isPlaying = false;
    bool openResult = true; // false: every file fails to open
    void close() override
    {
        commands.push_back("Close");
        isPlaying = false;
    }
    bool open(const std::string& p) override
    {
        commands.push_back("Open " + p);
        return openResult;
    }
    void play() override
    {
        commands.push_back("Play");
        isPlaying = true;
    }
    bool playing() const override { return isPlaying; }

    std::vector<std::string> effects; // loaded effect files; the handle is the index
    std::vector<int32_t> played;      // effect handles in the order they were started
    bool effectsDecode = true;        // false: as without a sound device
    int32_t musicVolume = -1, effectsVolume = -1;
    int32_t loadEffect(const std::string& p) override
    {
        if (!effectsDecode)
            return -1;
        effects.push_back(p);
        return static_cast<int32_t>(effects.size()) - 1;
    }
    void clearEffects() override { effects.clear(); }
    void playEffect(int32_t effect) override { played.push_back(effect); }
    void setVolumes(int32_t music, int32_t fx) override
    {
        musicVolume = music;
        effectsVolume = fx;
    }
};

struct RecordingWindows : WindowHost {
    std::vector<std::string> calls;
    int exitCode = -1;
    void showSelector() override { calls.push_back("showSelector"); }
    void hideSelector() override { calls.push_back("hideSelector"); }
    void showPlayWindow() override { calls.push_back("showPlayWindow"); }
    void hidePlayWindow() override { calls.push_back("hidePlayWindow"); }
    void minimizePlayWindow() override { calls.push_back("minimizePlayWindow"); }
    void showSpriteWindow() override { calls.push_back("showSpriteWindow"); }
    void focusKeyBox() override { calls.push_back("focusKeyBox"); }
    void focusEndPanel() override { calls.push_back("focusEndPanel"); }
    void endProgram(int code) override
    {
        calls.push_back("endProgram");
        exitCode = code;
    }
};

// The platform a test runs on: a temporary folder and real pictures, with doubles for
// everything that would reach the user.
struct PlatformDoubles {
    TempFolder dir;
    QtPictureLoader pictures;
    RecordingLauncher launcher;
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    RecordingMedia media;
};

// An engine on real files and the test platform, its window requests recorded. Its settings
// are kept in memory unless it is given a store (a test of the real settings file).
struct Rig : PlatformDoubles {
    explicit Rig(const std::string& programFolder = ZIMBROOL_FIXTURES,
                 SettingsStore* store = nullptr);
    MemorySettings memory;
    SettingsStore& settings; // what the engine stores, and what its next run would read
    RecordingWindows windows;
    std::unique_ptr<Engine> engine;
    Engine& e() { return *engine; }
};

// Writes text to a file, creating its folders.
void writeFile(const std::string& path, const std::string& text);
// A file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace zb::test
