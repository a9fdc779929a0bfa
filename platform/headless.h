// Services for running the rules without a desktop (the checker, the replay verifier, the
// reload's check, the quiet tools): settings kept in memory so the user's file is never
// touched, no windows, dialogs, programs or sound, and the one builder of such an engine.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/engine.h"

#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/media.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/window_host.h"

namespace zb {

// Stands in for the settings store and the desktop services with two classes that share no state.
// Settings go into a map that lives as long as its object, so a read sees earlier writes and
// nothing reaches the disk. The service class holds no data: its calls do nothing or return a
// fixed answer, apart from the text prompt, which hands back its preset.
class MemorySettings : public SettingsStore {
public:
    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) const override
    {
        // Looked up with find because [] would insert a missing key and cannot be used in a const
        // method. A key stored with an empty value gives that empty value, not the fallback.
        auto it = values_.find(section + "/" + key);
        return it == values_.end() ? fallback : it->second;
    }
    void write(const std::string& section, const std::string& key,
               const std::string& value) override
    {
        values_[section + "/" + key] = value;
    }
    void clear() { values_.clear(); }

private:
    std::map<std::string, std::string> values_;
};

// Every modal box takes its default answer (OK, the preset text); nothing is shown, started
// or played.
class Headless : public Launcher, public Dialogs, public MediaPlayer, public WindowHost {
public:
    bool openInEditor(const std::string&) override { return false; }
    bool openInBrowser(const std::string&) override { return false; }
    void message(const std::string&, const std::string&) override {}
    void error(const std::string&, const std::string&) override {}
    bool errorOffering(const std::string&, const std::string&, const std::string&) override
    {
        // The offer counts as declined, the same result as pressing plain OK.
        return false;
    }
    bool confirm(const std::string&, const std::string&) override { return true; }
    int choose(const std::string&, const std::string&, const std::vector<std::string>&) override
    {
        // Index of the first choice, so the list is taken to hold at least one.
        return 0;
    }
    std::optional<std::string> input(const std::string&, const std::string&,
                                     const std::string& preset) override
    {
        return preset;
    }
    std::optional<std::string> openFile(const std::string&, const std::string&) override
    {
        // Unlike the text prompt, a file box ends as if cancelled, so no path is made up.
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<int32_t> chooseColor(int32_t) override { return std::nullopt; }
    void close() override {}
    bool open(const std::string&) override { return false; }
    void play() override {}
    bool playing() const override { return false; }
    // The handle MediaPlayer defines for an effect that could not be loaded.
    int32_t loadEffect(const std::string&) override { return -1; }
    void clearEffects() override {}
    void playEffect(int32_t) override {}
    void setVolumes(int32_t, int32_t) override {}
    void showSelector() override {}
    void hideSelector() override {}
    void showPlayWindow() override {}
    void hidePlayWindow() override {}
    void minimizePlayWindow() override {}
    void showSpriteWindow() override {}
    void focusKeyBox() override {}
    void focusEndPanel() override {}
    // Control returns to the caller, so code after this call still runs.
    void endProgram(int) override {}
};

// An engine on services that show, start, play and store nothing, with pictures from the given
// loader and random numbers of its own.
struct HeadlessEngine {
    HeadlessEngine(PictureLoader& pictures, const std::string& programFolder,
                   const std::string& userFolder = {}, uint64_t seed = 1)
        : random(seed), engine(makeEngine(Services{settings, pictures, quiet, quiet, random, quiet,
                                                   quiet, programFolder, userFolder}))
    {
    }
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    MemorySettings settings;
    Headless quiet;
    MersenneRandom random;
    std::unique_ptr<Engine> engine;
};

} // namespace zb
