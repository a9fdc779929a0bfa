#pragma once
#include <QWidget>

#include "ui/ui_util.h"

class QCheckBox;
class QComboBox;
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

protected:
    void closeEvent(QCloseEvent*) override;

private:
    // Runs an engine handler under the error report, then mirrors every window.
    void run(const EngineHandler& handler);

    Engine& engine_;
    QCheckBox* chkTran_;
    QCheckBox* chkBackground_;
    QPushButton* cmdColor_;
    QPushButton* cmdBackground_;
    QLabel* lblBackground_;
    QCheckBox* chkFlicker_;
    QComboBox* cboZoom_;
    QLabel* lblFrames_;
    UpDownBox* updFrames_;
    QCheckBox* chkMusic_;
    QPushButton* comMusic_;
    KeyBox* picKey_;
    QLabel* lblKey_;
    QPushButton* cmdOK_;
    QPushButton* cmdApply_;
    QPushButton* cmdCancel_;
    QRadioButton* options_[7]; // in the model's order
};

} // namespace zb
