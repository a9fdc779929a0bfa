#pragma once
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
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
    // Runs an engine handler under the error report, then mirrors every window.
    void run(const std::function<void()>& handler);
    // Mirrors the other windows after a change made here.
    std::function<void()> afterChange;

    QGroupBox* fraPerform;
    QLabel* Label1;
    QCheckBox* chkTran;
    QCheckBox* chkBackground;
    QPushButton* cmdColor;
    QPushButton* cmdBackground;
    QLabel* lblBackground;
    QCheckBox* chkFlicker;
    QLabel* Label2;
    QLabel* lblFrames;
    UpDownBox* updFrames;
    QGroupBox* fraMusic;
    QCheckBox* chkMusic;
    QPushButton* comMusic;
    QGroupBox* fraKey;
    QLabel* Label3;
    QRadioButton* optLeft;
    QRadioButton* optRight;
    QRadioButton* optFire;
    QRadioButton* optShift;
    QRadioButton* optShield;
    KeyBox* picKey;
    QLabel* lblKey;
    QLabel* Label5;
    QRadioButton* optModeKey;
    QRadioButton* optModeMouse;
    QPushButton* cmdOK;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

protected:
    void closeEvent(QCloseEvent*) override;

private:
    Engine& engine_;
    QRadioButton* options_[7];
};

} // namespace zb
