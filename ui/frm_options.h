// The options dialog window: it mirrors the options model and forwards its events.
#pragma once
#include <QWidget>
#include <utility>
#include <vector>

#include "core/controls.h"
#include "core/pad.h"

#include "ui/ui_util.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;

namespace zb {

struct Engine;
class KeyCapture;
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
    // Escape is Cancel, as in every dialog; a key being captured takes it first.
    void keyPressEvent(QKeyEvent*) override;
    void moveEvent(QMoveEvent*) override;

private:
    // Runs an engine handler under the error report, then mirrors every window.
    void run(const EngineHandler& handler);
    // "Sound effects" and the music and effect volumes, in their own group.
    void buildSoundGroup(QRect place);
    // The controller's action buttons, each showing its binding.
    void buildPadGroup(QRect place);
    // "Screen shake" and "Flashes", in their own group.
    void buildFeedbackGroup(QRect place);
    // The sound, controller and feedback groups.
    void syncAdded();
    // As designed where the screen holds it; otherwise as large as the screen holds, the groups
    // scrolled and the buttons' row in sight below them.
    void fitToScreen();

    Engine& engine_;
    QWidget* groups_;
    QScrollArea* scrGroups_;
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
    QCheckBox* chkPauseOnFocusLoss_;
    QPushButton* comMusic_;
    KeyCapture* picKey_;
    QLabel* lblKey_;
    QPushButton* cmdOK_;
    QPushButton* cmdApply_;
    QPushButton* cmdCancel_;
    static constexpr int kKeyActionCount = OptionsDialog::kStop + 1;
    static constexpr int kOptionCount = OptionsDialog::kMouse + 1; // then the control modes
    QRadioButton* options_[kOptionCount];                          // in the model's order
    QLabel* keyNames_[kKeyActionCount]; // the key bound to each action, beside its button
    QCheckBox* chkEffects_;
    QSlider* sldMusicVolume_;
    QSlider* sldEffectsVolume_;
    QCheckBox* chkShake_;
    QCheckBox* chkFlashes_;
    std::vector<std::pair<PadAction, QPushButton*>> padButtons_;
};

} // namespace zb
