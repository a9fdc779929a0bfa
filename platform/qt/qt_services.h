// The platform services on the desktop: settings, pictures, launcher, dialogs and trash
// through Qt, music, effects and controllers through SDL; key codes and the user's folder.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/limits.h"
#include "platform/dialogs.h"
#include "platform/gamepad.h"
#include "platform/launcher.h"
#include "platform/limiter.h"
#include "platform/media.h"
#include "platform/pictures.h"
#include "platform/settings.h"
#include "platform/sound_length.h"
#include "platform/trash.h"

class QKeyEvent;
class QSettings;
class QWidget;
struct _Mix_Music;
struct Mix_Chunk;
struct _SDL_GameController;

namespace zb {

// QSettings in INI format. The default file is the user's (application "Zimbrool").
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);
    ~QtSettingsStore() override;
    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) const override;
    void write(const std::string& section, const std::string& key,
               const std::string& value) override;
    // QSettings rewrites its whole file through a temporary file and a rename, so one sync
    // per batch makes the batch atomic.
    void beginBatch() override;
    void commit() override;
    std::optional<SaveFailure> saveFailure() const override { return failure_; }

private:
    void sync();

    std::unique_ptr<QSettings> settings_;
    int batchDepth_ = 0;
    std::optional<SaveFailure> failure_;
};

class QtPictureLoader : public PictureLoader {
public:
    std::optional<Surface> load(const std::string& path) override;
};

// The desktop's default programs for the file's type; no shell is involved. False when the
// desktop has no program for it.
class QtLauncher : public Launcher {
public:
    bool openInEditor(const std::string& path) override;
    bool openInBrowser(const std::string& path) override;
};

// Real modal boxes, each over the window the parent function names when it opens.
class QtDialogs : public Dialogs {
public:
    void setParent(std::function<QWidget*()> parent) { parent_ = std::move(parent); }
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
                                        const std::string& initialFolder) override;
    std::optional<std::string> saveFile(const std::string& filter,
                                        const std::string& initialFolder) override;
    std::optional<int32_t> chooseColor(int32_t initial) override;

private:
    QWidget* parent() const { return parent_ ? parent_() : nullptr; }
    std::function<QWidget*()> parent_;
};

// The desktop's trash through Qt (the freedesktop.org trash in the user's data folder).
class QtTrash : public Trash {
public:
    bool moveToTrash(const std::string& path) override;
};

// Music through SDL2_mixer. Without a sound device it stays silent.
class SdlMediaPlayer : public MediaPlayer {
public:
    SdlMediaPlayer();
    ~SdlMediaPlayer() override;
    void close() override;
    bool open(const std::string& path) override;
    void play() override;
    bool playing() const override;
    int32_t loadEffect(const std::string& path) override;
    void clearEffects() override;
    void playEffect(int32_t effect) override;
    void setVolumes(int32_t music, int32_t effects) override;
    bool hasAudio() const { return audio_; }

    static constexpr int kEffectChannels = 8;

private:
    bool audio_ = false;
    std::unique_ptr<PeakLimiter> limiter_; // on the whole mix
    _Mix_Music* music_ = nullptr;
    std::vector<Mix_Chunk*> chunks_;            // by effect handle
    EffectBudget budget_{kMixerBytesPerSecond}; // of the loaded chunks
};

// Game controllers through SDL's game-controller API, with SDL's own mapping database and,
// when the file exists, the user's extra mappings. Controllers may come and go at any time.
class SdlGamepads : public Gamepads {
public:
    explicit SdlGamepads(const std::string& mappingFile = {});
    ~SdlGamepads() override;
    std::vector<PadEvent> poll() override;
    bool available() const { return available_; }
    // Mappings taken from the user's file so far; -1 when it could not be read.
    int mappingsAdded() const { return mappingsAdded_; }
    // Whether lines of the user's file wait to be added: a few at each poll, so that a long
    // file neither holds back the first window nor stalls one later.
    bool mappingsPending() const { return pendingAt_ < pending_.size(); }

private:
    void addPendingMappings();

    bool available_ = false;
    int mappingsAdded_ = -1;
    std::string pending_; // whole lines of the user's file, from pendingAt_ on not yet added
    size_t pendingAt_ = 0;
    std::vector<std::pair<int32_t, _SDL_GameController*>> open_; // by joystick instance id
    std::vector<bool> triggers_ = std::vector<bool>(2, false);
};

// The Windows virtual-key code of a key event (65-90 letters, 112 F1, 37 left, ...); 0 if none.
int16_t windowsKeyCode(const QKeyEvent& event);

// The folder of the user's own MODs: $XDG_DATA_HOME/Zimbrool (~/.local/share/Zimbrool).
std::string UserDataFolder();

// "Description|*.ext" to Qt's "Description (*.ext)".
QString qtFileFilter(const std::string& filter);

} // namespace zb
