#pragma once
#include <QMainWindow>
#include <vector>

#include "ui/ui_util.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace zb {

struct Engine;
struct MeterView;
struct WindowLayout;
class FieldView;
class KeyBox;
class MeterBar;
class StartPanel;

// The main window. It forwards events to the engine and mirrors the engine's models.
class FrmPlay : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmPlay(Engine& engine);

    // Shows what the models hold: texts, lists, enabling, panels, timers, the field.
    void sync();
    // Places every control and sizes the window as the layout model says.
    void applyLayout();
    // The area below the menu bar, where the controls are placed, in twips.
    QSize clientTwips() const;
    // What the window system's frame and the menu bar add around that area, in twips.
    QSize decorationTwips() const;
    // Runs an engine handler under the error report, then mirrors the models.
    void run(const EngineHandler& handler);
    // The game keys go to the key box.
    void focusKeyBox();
    // The end panel, shown as its model says, takes the keys.
    void focusEndPanel();
    // No frame and no music status event runs any more.
    void stopTimers();

signals:
    // The options item: the options dialog is the application's.
    void optionsRequested();

protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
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

    static std::vector<double> placesOf(const WindowLayout& l);
    int menuHeight() const;
    void buildMenus();
    void buildPanels();
    void buildStatus();
    Meter buildMeter(QWidget* status, const char* box, const char* picture, const char* caption,
                     const char* text, const char* bar);
    static void showMeter(const Meter& meter, const std::string& caption, const MeterView& model);
    void syncTimers();
    void syncPictures();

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
    QWidget* picEnding_;
    QLabel* lblEnding_;
    QPushButton* cmdSaveReplay_;
    QWidget* picNew_;
    QWidget* picView_;
    Meter health_;
    Meter magic_;
    QLabel* lblLevelCaption_;
    QLabel* lblLevel_;
    QLabel* lblScore_;
    QLabel* lblScoreCaption_;
    QTimer* timPlay_;
    QTimer* timMusic_;

    int depth_ = 0;          // handlers running; a timer event never interrupts one
    bool mirroring_ = false; // window changes made by sync are not window-system events
    const void* healthPicture_ = nullptr;
    const void* magicPicture_ = nullptr;
    QString iconPath_;
    std::vector<double> laidOut_; // the places applyLayout last showed
};

} // namespace zb
