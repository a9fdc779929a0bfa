// The start panel's window: it mirrors the set-up model and hands the player's changes to
// the set-up rules.
#pragma once
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ui/ui_util.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zb {

struct Engine;
struct UpDown;
class UpDownBox;

// The start panel (picStart): the game type, the scheme list, the custom game's values, checks
// and enemy types, the cheat box and the start button. It mirrors the set-up model and hands
// the player's changes to the set-up rules.
class StartPanel : public QWidget {
    Q_OBJECT
public:
    StartPanel(Engine& engine, Runner run, QWidget* parent);
    // Shows what the set-up model holds, with the captions and the start button of the play
    // window's model, unless the play window hides the panel.
    void sync();
    // A game is about to start from the panel (Return, the controller's A or Start): in a
    // scheme game, the scheme the list's keys moved to is loaded first, the one shown as chosen.
    void takeSchemeMovedTo();

protected:
    bool eventFilter(QObject*, QEvent*) override;
    // Return from any control that leaves it alone presses START.
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void build();
    void connectEvents();
    // A box in an up-down's value label that takes a typed number.
    QLineEdit* addEntry(QLabel* value, UpDownBox* upDown);
    // Four columns across the enemy-type list as it is placed, wider if a name needs it.
    void fitTypeColumns();
    // A change the player makes to the set-up, remembered as it is made.
    void changeSetup(EngineHandler handler);
    // A scheme of the list into the set-up, remembered as the player's change.
    void loadListedScheme(int row);

    Engine& engine_;
    Runner run_;
    int schemeMovedTo_ = -1; // the list's row the keys moved to since a scheme was loaded
    QRadioButton* optSchemeGame_;
    QRadioButton* optCustomGame_;
    QGroupBox* fraSchemeGame_;
    QPushButton* cmdLoadScheme_;
    QListWidget* filScheme_;
    QGroupBox* fraCustomGame_;
    QLabel* lblSetHealthCaption_;
    QLabel* lblSetWeaponEnergyCaption_;
    QLabel* lblUPDWumkinLevels_;
    UpDownBox* updWumkinLevels_;
    QLabel* lblUPDHealth_;
    UpDownBox* updHealth_;
    QLabel* lblUPDMagic_;
    UpDownBox* updMagic_;
    QLabel* lblUPDDiff_;
    UpDownBox* updDiff_;
    QCheckBox* chkWumkinInc_;
    QCheckBox* chkDiffInc_;
    QCheckBox* chkRegen_;
    QLabel* lblUPDRegen_;
    UpDownBox* updRegen_;
    QPushButton* cmdSaveScheme_;
    QListWidget* lstWumkinTypes_;
    QLabel* lblEnemyCountCaption_;
    QLabel* lblDiffCaption_;
    std::vector<std::pair<QLineEdit*, const UpDown*>> entries_;
    bool typeBoxClicked_ = false; // the press on the type list hit a check box
    QLineEdit* txtCheat_;
    QPushButton* cmdStart_;
    // The versions of the type list and the scheme list the lists show; none before the first.
    std::optional<uint64_t> shownTypes_;
    std::optional<uint64_t> shownSchemes_;
};

} // namespace zb
