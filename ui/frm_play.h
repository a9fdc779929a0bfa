#pragma once
#include <QMainWindow>
#include <vector>

#include "ui/ui_util.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace zb {

struct Engine;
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

signals:
    // The options item: the options dialog is the application's.
    void optionsRequested();

public:

    // Menus.
    QMenu* mnuMenu;
    QAction* mnuScores;
    QAction* mnuDisCheat;
    QAction* mnuLine3;
    QAction* mnuMod;
    QAction* mnuMinimize;
    QAction* mnuQuit;
    QMenu* mnuOptions;
    QAction* mnuGen;
    QAction* mnuLine4;
    QMenu* mnuOptEditors;
    QAction* mnuEditGame;
    QAction* mnuEditWumkin;
    QAction* mnuEditWumWeapon;
    QAction* mnuEditMoney;
    QAction* mnuEditMusic;
    QAction* mnuEditWizard;
    QAction* mnuEditWizWeapon;
    QAction* mnuIFace;
    QAction* mnuLine10;
    QAction* mnuIndex;
    QAction* mnuOptReload;
    QMenu* mnuHelp;
    QAction* mnuHtmlHelp;

    // Title and left column.
    QLabel* lblModName1;
    QLabel* lblWeaponListCaption;
    QListWidget* lstWeapons;
    KeyBox* picKey;
    QLabel* Label8;
    QLabel* Label10;
    QLabel* Label15;
    QPushButton* cmdPause;
    QPushButton* cmdStop;
    QPushButton* cmdQuit;

    // Play field and panels.
    FieldView* picBack;
    FieldView* picFore;
    StartPanel* picStart;
    QWidget* picStats;
    QWidget* picEnding;
    QWidget* picNew;
    QWidget* picView;
    QLabel* lblEnding;
    QPushButton* comNew;
    QPushButton* comView;
    QLabel* Label4;
    QListWidget* lstPlayers;
    QPushButton* cmdClearScores;
    QPushButton* cmdScoreOK;

    // Status area.
    QWidget* picStatus;
    QWidget* picHealth;
    QLabel* imgHealth;
    QLabel* lblHealth1;
    QLabel* lblHealth2;
    MeterBar* picHealthBar;
    QWidget* picMagic;
    QLabel* imgMagic;
    QLabel* lblMagic1;
    QLabel* lblMagic2;
    MeterBar* picMagicBar;
    QLabel* lblLevelCaption;
    QLabel* lblLevel;
    QLabel* lblScore;
    QLabel* lblScoreCaption;

    QTimer* timPlay;
    QTimer* timMusic;

protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;

private:
    static std::vector<double> placesOf(const WindowLayout& l);
    int menuHeight() const;
    void buildMenus();
    void buildPanels(QWidget* client);
    void buildStatus(QWidget* client);
    void connectEvents();
    void syncTimers();
    void syncPictures();

    Engine& engine_;
    QWidget* client_;
    int depth_ = 0;          // handlers running; a timer event never interrupts one
    bool mirroring_ = false; // window changes made by sync are not window-system events
    const void* healthPicture_ = nullptr;
    const void* magicPicture_ = nullptr;
    QString iconPath_;
    std::vector<double> laidOut_; // the places applyLayout last showed
};

} // namespace zb
