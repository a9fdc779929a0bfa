// The running program: the engine on its services, its windows wired together, and what the
// rules ask of the windows.
#pragma once
#include <QPoint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/engine.h"
#include "platform/gamepad.h"
#include "platform/window_host.h"
#include "shell/editor/test_play.h"
#include "ui/playtest_window.h"

class QShortcut;
class QTimer;
class QWidget;

namespace zb {

class FrmMod;
class FrmPlay;
class FrmBehind;
class FrmOptions;
class ModWatcher;
class LauncherWithHelp;
class ModTravel;
class LibArchives;
class QtTrash;
class EditorWindow;

// What ending the program does once its windows are closed: the real program leaves its
// event loop with the code.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void exit(int code) = 0;
};

// What the program runs on. Owned by the caller; it outlives the App.
struct AppServices {
    SettingsStore& settings;
    PictureLoader& pictures;
    Launcher& launcher;
    Dialogs& dialogs;
    Random& random;
    MediaPlayer& media;
    ProgramExit& exit;
    Gamepads* gamepads = nullptr; // none: no controller input
};

// The running program: the engine on the given services, and its windows.
class App : public WindowHost {
public:
    // userFolder: the folder of the user's own MODs; empty for none.
    App(const std::string& programFolder, const AppServices& services,
        const std::string& userFolder = {});
    ~App() override;
    // frmMod Load: reads the catalogue and shows the selector; or, given a MOD's name or
    // folder, runs that MOD at once (an unknown one ends the program with status 2), or with
    // edit opens it in the editor.
    void start(const std::string& mod = {}, bool edit = false);
    // "Edit MOD...": the editor of catalogue entry i, one per MOD: a second ask shows the first.
    // None, after telling why, when the MOD cannot be read.
    EditorWindow* openEditor(int32_t i);
    // The editor open on the MOD named name; none when there is none.
    EditorWindow* editorOf(const std::string& name) const;
    // F5 of an editor: a test game of what it holds in the main window; Escape or the game's
    // end gives the editor back.
    void playTest(EditorWindow* editor, const TestSetup& setup);
    bool testing() const { return testing_.has_value(); }
    void endTest();

    Engine& engine() { return *engine_; }
    FrmMod& selector() { return *frmMod_; }
    FrmPlay& playWindow() { return *frmPlay_; }
    FrmBehind& spriteWindow() { return *frmBehind_; }
    FrmOptions& optionsDialog() { return *frmOptions_; }
    ModWatcher& modWatcher() { return *modWatcher_; }
    // The window pages open in when the desktop has no program for them.
    QWidget& helpWindow();
    // The window modal boxes open over: the play window while it is shown, else the selector.
    QWidget* dialogParent() const { return dialogParent_; }
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    void showSelector() override;
    void hideSelector() override;
    void showPlayWindow() override;
    void hidePlayWindow() override;
    void minimizePlayWindow() override;
    void showSpriteWindow() override;
    void focusKeyBox() override;
    void focusEndPanel() override;
    void endProgram(int exitCode) override;

    // "Play-test...": the window that runs the MOD's play-test (the loaded one's when none is
    // given), made the first time.
    void showPlaytest(const std::optional<PlaytestMod>& mod = {});
    PlaytestWindow* playtestWindow() const { return playtest_.get(); }

private:
    void readScreen();
    // The play window's place on its screen, kept between runs per screen: noted as the window
    // leaves (a normal window only), given back as it is first shown on that screen again.
    void notePlayWindowPlace();
    void restorePlayWindowPlace();
    // What the controllers did, into the engine as one handler.
    void pollGamepads(Gamepads& pads);
    // While a name box waits: the controller's A or Start accepts the name shown, B keeps the
    // one offered; other events wait for the game.
    void answerNameBox(Gamepads& pads);
    // After MODs were installed: the selector lists them and shows the first, now when it is
    // shown, else once it is (the loaded MOD keeps its catalogue entry until then).
    void showInstalled(const std::vector<std::string>& names);
    // The catalogue read again, showing the MOD named name (the first one if it is gone).
    void rereadCatalogue(const std::string& name);
    // "Copy to my MODs..." of a read-only editor: the copy opens in an editor of its own.
    void copyToMyMods(EditorWindow* bundled);

    ProgramExit& exit_;
    std::vector<PadEvent> padWaiting_;    // polled while a name box was up
    std::optional<QPoint> restoredPlace_; // the play window's place kept from the run before
    std::unique_ptr<LauncherWithHelp> launcher_;
    std::unique_ptr<LibArchives> archives_; // MODs installed from the windows
    std::unique_ptr<QtTrash> trash_;        // and removed
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FrmMod> frmMod_;
    std::unique_ptr<FrmPlay> frmPlay_;
    std::unique_ptr<FrmBehind> frmBehind_;
    std::unique_ptr<FrmOptions> frmOptions_;
    std::unique_ptr<ModWatcher> modWatcher_; // gone before the window that shows its status
    std::unique_ptr<ModTravel> travel_;
    std::map<std::string, std::unique_ptr<EditorWindow>> editors_; // by the MOD's folder
    std::optional<TestGame> testing_;
    EditorWindow* testEditor_ = nullptr;
    QShortcut* escTest_ = nullptr;
    QTimer* timTest_ = nullptr; // looks for the test game's end
    std::string showOnReturn_;  // a MOD installed while the selector was hidden
    QWidget* dialogParent_;
    bool ended_ = false;
    int exitCode_ = 0;
    std::unique_ptr<PlaytestWindow> playtest_; // gone first: its run reads the engine
};

} // namespace zb
