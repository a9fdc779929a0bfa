#pragma once
#include <QWidget>

#include "ui/ui_util.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zb {

struct Engine;
class KeyBox;
class UpDownBox;

// The options dialog. It is hidden, never destroyed, and does not block the main window.
class FrmOptions : public QWidget {
    Q_OBJECT
public:
    FrmOptions(Engine& engine, QWidget* owner);
    // Shows what the options model holds, visibility included.
    void sync();

signals:
    // A change made here: the other windows mirror it.
    void changed();

public:
    QCheckBox* chkTran;
    QCheckBox* chkBackground;
    QPushButton* cmdColor;
    QPushButton* cmdBackground;
    QLabel* lblBackground;
    QCheckBox* chkFlicker;
    QLabel* lblFrames;
    UpDownBox* updFrames;
    QCheckBox* chkMusic;
    QPushButton* comMusic;
    QRadioButton* optLeft;
    QRadioButton* optRight;
    QRadioButton* optFire;
    QRadioButton* optShift;
    QRadioButton* optShield;
    KeyBox* picKey;
    QLabel* lblKey;
    QRadioButton* optModeKey;
    QRadioButton* optModeMouse;
    QPushButton* cmdOK;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

protected:
    void closeEvent(QCloseEvent*) override;

private:
    // Runs an engine handler under the error report, then mirrors every window.
    void run(const EngineHandler& handler);

    Engine& engine_;
    QRadioButton* options_[7];
};

} // namespace zb
