#pragma once
#include <functional>
#include <memory>

#include "platform/qt/qt_services.h"
#include "platform/random.h"
#include "core/engine.h"
#include "platform/window_host.h"

namespace zb {

class FrmMod;
class FrmPlay;
class FrmBehind;
class FrmOptions;

// The running program: the platform services, the engine and its windows.
class App : public WindowHost {
public:
    App(const std::string& programFolder, std::unique_ptr<SettingsStore> settings);
    ~App() override;
    // frmMod Load: reads the catalogue and shows the selector.
    void start();

    Engine& engine() { return *engine_; }
    FrmMod& selector() { return *frmMod_; }
    FrmPlay& playWindow() { return *frmPlay_; }
    FrmBehind& spriteWindow() { return *frmBehind_; }
    FrmOptions& optionsDialog() { return *frmOptions_; }
    QtDialogs& dialogs() { return dialogs_; }
    // What ending the program does; by default it leaves the event loop with the code.
    std::function<void(int)> onEnd;
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    void showSelector() override;
    void hideSelector() override;
    void showPlayWindow() override;
    void hidePlayWindow() override;
    void minimizePlayWindow() override;
    void showSpriteWindow() override;
    void focusKeyBox() override;
    void endProgram(int exitCode) override;

private:
    void readScreen();

    std::unique_ptr<SettingsStore> settings_;
    QtPictureLoader pictures_;
    QtLauncher launcher_;
    QtDialogs dialogs_;
    MersenneRandom random_;
    SdlMediaPlayer media_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FrmMod> frmMod_;
    std::unique_ptr<FrmPlay> frmPlay_;
    std::unique_ptr<FrmBehind> frmBehind_;
    std::unique_ptr<FrmOptions> frmOptions_;
    bool ended_ = false;
    int exitCode_ = 0;
};

} // namespace zb
