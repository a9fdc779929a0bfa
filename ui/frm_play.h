// The main window: the menus, the field, the key box, the panels and the run-and-mirror loop;
// it forwards events to the engine and mirrors its models.
#pragma once
#include <QMainWindow>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/recording.h"
#include "ui/ui_util.h"
#include "ui/watch_bar.h"
#include "ui/zoomed_layout.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace zb {

struct Engine;
class FieldView;
class KeyBox;
class PausePlate;
class ScorePanel;
class SideColumn;
class StartPanel;
class StatusArea;

// The main window. It forwards events to the engine and mirrors the engine's models.
class FrmPlay : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmPlay(Engine& engine);
    ~FrmPlay() override;

    // Shows what the models hold: texts, lists, enabling, panels, timers, the field.
    void sync();
    // Sizes the window as the layout model and the zoom say, and places every control.
    void applyLayout() { layout_->apply(); }
    // The area below the menu bar, where the controls are placed, in twips of the layout (what
    // the window shows, unzoomed).
    QSize clientTwips() const { return layout_->clientTwips(); }
    // What the window system's frame and the menu bar add around that area, in twips.
    QSize decorationTwips() const { return layout_->decorationTwips(); }
    // Runs an engine handler under the error report, then mirrors the models.
    void run(const EngineHandler& handler);
    // A handler is running (a modal box may be open inside it).
    bool handling() const { return depth_ > 0; }
    // Runs the player's input (keys, field, spell list, controller), dropped while watching;
    // the pause key (a key pressed in that role) then pauses the watching instead.
    void playerInput(const EngineHandler& handler, KeyRole role = KeyRole::None);
    // The game keys go to the key box.
    void focusKeyBox();
    // A press of the controller's A or Start may start a game from the start panel.
    void beforePadPress();
    // The controller was used: the pause plate and the end panel name its buttons until a key
    // is pressed again.
    void notePadUsed();
    // The end panel, shown as its model says, takes the keys.
    void focusEndPanel();
    // No frame and no music status event runs any more.
    void stopTimers();
    // Watches a replay from a frame (a play-test's deadliest moment).
    void watchReplayFrom(const std::string& path, int64_t frame);

signals:
    // The options item: the options dialog is the application's.
    void optionsRequested();
    // "Pack MOD...": the App packs the loaded MOD.
    void packRequested();
    // "Play-test...": the App shows the play-test window.
    void playtestRequested();
    // "Edit MOD...": the loaded MOD, in the editor.
    void editRequested();

protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;

private:
    void buildMenus();
    void buildPanels();
    // A replay is played in the window: the player's input does not reach the game.
    bool watching() const { return picWatch_->watching(); }
    // The field box shown now.
    FieldView* shownField() const;
    // Both field boxes where the shake puts them now; whether the shown one is painted whole.
    bool shiftField();
    // What depends on the controls' boxes: the end text, shortened captions, the pause plate,
    // the watch bar.
    void afterPlacing();
    // The MOD's captions, shortened to their boxes where they are too long.
    void syncCaptions();
    void syncPausePlate();
    void fitEndPanel();
    void syncTimers();
    // The window lost the keys: what is held in it and on the controller is let go.
    void lookAway();
    // A key was pressed: the texts name keys again.
    void keyboardUsed();
    // F11: full screen, and back where and as large as the window was.
    void toggleFullScreen();

    Engine& engine_;
    QWidget* client_;
    std::unique_ptr<ZoomedLayout> layout_;
    QAction* mnuScores_;
    QAction* mnuDisCheat_;
    QAction* mnuOptReload_;
    QAction* mnuWatch_;
    QLabel* lblModName1_;
    std::unique_ptr<SideColumn> side_;
    KeyBox* picKey_;
    FieldView* picBack_;
    FieldView* picFore_;
    uint64_t paintedFrames_ = 0; // the field frame last asked to be painted
    StartPanel* picStart_;
    ScorePanel* picStats_;
    QWidget* picEnding_;
    QLabel* lblEnding_;
    PausePlate* lblPaused_;
    QPushButton* cmdSaveReplay_;
    QWidget* picNew_;
    QPushButton* comNew_;   // the end panel's default button
    QPushButton* cmdStart_; // the start panel's
    QWidget* picView_;
    StatusArea* picStatus_;
    WatchBar* picWatch_;
    QTimer* timPlay_;
    QTimer* timShake_;
    QTimer* timMusic_;

    struct {
        Qt::WindowStates state;
        QRect place;
    } beforeFullScreen_;       // the window's state, place and size before full screen
    bool padUsedLast_ = false; // the controller, not the keyboard, was used last
    int depth_ = 0;            // handlers running; a timer event never interrupts one
    // Keys and field mouse buttons down in the window and not yet let go.
    std::vector<int16_t> heldKeys_;
    std::vector<int> heldButtons_;
    // The model's texts as last shown, compared as bytes: an unchanged frame touches no widget.
    struct {
        std::string title, iconPath, ending;
        std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>
            captions;
    } shown_;
};

} // namespace zb
