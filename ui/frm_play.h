// The main window: menus, panels, meters, the field, the watch bar and the status area; it
// forwards events to the engine and mirrors its models.
#pragma once
#include <QMainWindow>
#include <memory>
#include <vector>

#include "core/recording.h"
#include "present/zoom.h"
#include "ui/ui_util.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QButtonGroup;

namespace zb {

struct ControlPlace;
struct Engine;
struct MeterView;
struct PlayWindow;
class FieldView;
class KeyBox;
class MeterBar;
class ReplayWatch;
class StartPanel;
class TabStopItems;

// The main window. It forwards events to the engine and mirrors the engine's models.
class FrmPlay : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmPlay(Engine& engine);
    ~FrmPlay() override;

    // Shows what the models hold: texts, lists, enabling, panels, timers, the field.
    void sync();
    // Sizes the window as the layout model and the zoom say, and places every control.
    void applyLayout();
    // The area below the menu bar, where the controls are placed, in twips of the layout (what
    // the window shows, unzoomed).
    QSize clientTwips() const;
    // What the window system's frame and the menu bar add around that area, in twips.
    QSize decorationTwips() const;
    // Runs an engine handler under the error report, then mirrors the models.
    void run(const EngineHandler& handler);
    // A handler is running (a modal box may be open inside it).
    bool handling() const { return depth_ > 0; }
    // Runs the player's input (keys, field, spell list, controller), dropped while watching;
    // the pause key (a key pressed in that role) then pauses the watching instead.
    void playerInput(const EngineHandler& handler, KeyRole role = KeyRole::None);
    // The game keys go to the key box.
    void focusKeyBox();
    // The end panel, shown as its model says, takes the keys.
    void focusEndPanel();
    // No frame and no music status event runs any more.
    void stopTimers();

signals:
    // The options item: the options dialog is the application's.
    void optionsRequested();
    // "Pack MOD...": the App packs the loaded MOD.
    void packRequested();

protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;

private:
    // A meter's row of the status area: its picture, caption, text and bar.
    struct Meter {
        QLabel* picture;
        QLabel* caption;
        QLabel* text;
        MeterBar* bar;
    };

    static std::vector<double> placesOf(const PlayWindow& p);
    // The window in its normal state, frame and menu bar included, inside the screen's
    // available area; a frame the window system gave it since counts against the zoom.
    void keepOnScreen();
    int menuHeight() const;
    // The area the layout model lays out, in pixels.
    QSize laidOutSize() const;
    // Places every control, scaled and centred in the window's area below the menu bar.
    void placeControls();
    void scaleFonts(double scale);
    void buildMenus();
    void buildPanels();
    void buildStatus();
    // The bar over the field while a replay is watched: frame counter, pause, speeds, stop.
    void buildWatchBar();
    void syncWatchBar();
    // A replay is played in the window: the player's input does not reach the game.
    bool watching() const { return watch_ != nullptr; }
    Meter buildMeter(QWidget* status, const char* box, const char* picture, const char* caption,
                     const char* text, const char* bar);
    static void showMeter(const Meter& meter, const MeterView& model);
    // The MOD's captions, shortened to their boxes where they are too long.
    void syncCaptions();
    void setPlayerColumns();
    // The table's replay buttons: on while the row picked has a replay.
    void syncScoreReplay();
    void syncPausePlate();
    void fitEndPanel();
    // A control's box in the window: its layout place, scaled and centred as shown.
    QRect placedRect(const ControlPlace& c) const;
    void syncTimers();
    void syncPictures();
    // The window lost the keys: what is held in it and on the controller is let go.
    void lookAway();

    Engine& engine_;
    QWidget* client_;
    QAction* mnuScores_;
    QAction* mnuDisCheat_;
    QAction* mnuOptReload_;
    QLabel* lblModName1_;
    QLabel* lblWeaponListCaption_;
    QListWidget* lstWeapons_;
    KeyBox* picKey_;
    QPushButton* cmdPause_;
    QPushButton* cmdStop_;
    FieldView* picBack_;
    FieldView* picFore_;
    StartPanel* picStart_;
    QWidget* picStats_;
    QListWidget* lstPlayers_;
    TabStopItems* playerColumns_;
    QPushButton* cmdSaveScoreReplay_;
    QPushButton* cmdWatchScoreReplay_;
    std::vector<std::string> shownPlayers_;
    QWidget* picEnding_;
    QLabel* lblEnding_;
    QLabel* lblPaused_;
    QPushButton* cmdSaveReplay_;
    QWidget* picNew_;
    QPushButton* comNew_;   // the end panel's default button
    QPushButton* cmdStart_; // the start panel's
    QWidget* picView_;
    Meter health_;
    Meter magic_;
    QLabel* lblLevelCaption_;
    QLabel* lblLevel_;
    QLabel* lblScore_;
    QLabel* lblScoreCaption_;
    QTimer* timPlay_;
    QAction* mnuWatch_;
    QWidget* picWatch_;
    QLabel* lblWatchFrame_;
    QPushButton* cmdWatchPause_;
    QButtonGroup* watchSpeeds_;
    std::unique_ptr<ReplayWatch> watch_;
    QTimer* timMusic_;

    int depth_ = 0; // handlers running; a timer event never interrupts one
    // Keys and field mouse buttons down in the window and not yet let go.
    std::vector<int16_t> heldKeys_;
    std::vector<int> heldButtons_;
    uint64_t shownSpellList_ = 0; // the spell list's version lstWeapons shows
    const void* healthPicture_ = nullptr;
    const void* magicPicture_ = nullptr;
    QString iconPath_;
    std::vector<double> laidOut_; // the places applyLayout last showed
    Presentation shown_;          // how the layout is scaled and placed in the window
    double fontScale_ = 1;
};

} // namespace zb
