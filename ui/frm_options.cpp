#include "ui/frm_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "content/setup_panel.h"
#include "present/options.h"
#include "shell/options_dialog.h"
#include "core/engine.h"
#include "shell/guard.h"
#include "ui/ui_util.h"
#include "ui/widgets.h"

namespace zb {

FrmOptions::FrmOptions(Engine& engine, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), engine_(engine)
{
    setObjectName("frmOptions");
    setWindowTitle("Options");
    setWindowModality(Qt::NonModal);
    setFixedSize(420, 470);

    auto* fraPerform = make<QGroupBox>(this, "fraPerform", "Performance Options:");
    fraPerform->setGeometry(10, 8, 400, 178);
    make<QLabel>(fraPerform, "Label1", "Checking these can dramatically improve performance.")
        ->setGeometry(12, 22, 376, 18);
    chkTran = make<QCheckBox>(fraPerform, "chkTran", "Graphics Transparency");
    chkTran->setGeometry(12, 44, 180, 20);
    chkBackground = make<QCheckBox>(fraPerform, "chkBackground", "Background Off");
    chkBackground->setGeometry(200, 44, 180, 20);
    cmdColor = make<QPushButton>(fraPerform, "cmdColor", "Color...");
    cmdColor->setGeometry(12, 70, 120, 24);
    cmdBackground = make<QPushButton>(fraPerform, "cmdBackground", "Choose Background");
    cmdBackground->setGeometry(140, 70, 150, 24);
    lblBackground = make<QLabel>(fraPerform, "lblBackground");
    lblBackground->setGeometry(12, 98, 376, 20);
    lblBackground->setAlignment(Qt::AlignCenter);
    QFont bold = lblBackground->font();
    bold.setBold(true);
    lblBackground->setFont(bold);
    chkFlicker = make<QCheckBox>(fraPerform, "chkFlicker", "Flicker Graphics");
    chkFlicker->setGeometry(12, 122, 180, 20);
    make<QLabel>(fraPerform, "Label2", "Milliseconds per Frame (10 - 200):")
        ->setGeometry(12, 148, 230, 20);
    lblFrames = make<QLabel>(fraPerform, "lblFrames");
    lblFrames->setGeometry(246, 146, 48, 22);
    lblFrames->setFrameShape(QFrame::Box);
    lblFrames->setAlignment(Qt::AlignCenter);
    updFrames = make<UpDownBox>(fraPerform, "updFrames");
    updFrames->setGeometry(296, 144, 20, 26);
    updFrames->setRange(10, 200, 10);

    auto* fraMusic = make<QGroupBox>(this, "fraMusic", "Music Options:");
    fraMusic->setGeometry(10, 192, 400, 56);
    chkMusic = make<QCheckBox>(fraMusic, "chkMusic", "Play Music");
    chkMusic->setGeometry(12, 24, 150, 20);
    comMusic = make<QPushButton>(fraMusic, "comMusic", "Music File...");
    comMusic->setGeometry(200, 22, 120, 24);

    auto* fraKey = make<QGroupBox>(this, "fraKey", "Control Keys:");
    fraKey->setGeometry(10, 254, 400, 170);
    make<QLabel>(fraKey, "Label3", "Select an option and then type in your key.")
        ->setGeometry(12, 22, 376, 18);
    optLeft = make<QRadioButton>(fraKey, "optLeft", "Move Left");
    optLeft->setGeometry(12, 44, 120, 20);
    optRight = make<QRadioButton>(fraKey, "optRight", "Move Right");
    optRight->setGeometry(12, 66, 120, 20);
    optFire = make<QRadioButton>(fraKey, "optFire", "Fire Weapon");
    optFire->setGeometry(12, 88, 120, 20);
    optShift = make<QRadioButton>(fraKey, "optShift", "Shift Weapon");
    optShift->setGeometry(12, 110, 120, 20);
    optShield = make<QRadioButton>(fraKey, "optShield", "Shield of Protection");
    optShield->setGeometry(12, 132, 160, 20);
    picKey = make<KeyBox>(fraKey, "picKey");
    picKey->setGeometry(180, 44, 208, 60);
    lblKey = make<QLabel>(picKey, "lblKey");
    lblKey->setGeometry(0, 0, 208, 60);
    lblKey->setAlignment(Qt::AlignCenter);
    lblKey->setWordWrap(true);
    lblKey->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette white = lblKey->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblKey->setPalette(white);
    make<QLabel>(fraKey, "Label5", "Control Mode:")->setGeometry(180, 112, 100, 20);
    optModeKey = make<QRadioButton>(fraKey, "optModeKey", "Keyboard");
    optModeKey->setGeometry(180, 134, 90, 20);
    optModeMouse = make<QRadioButton>(fraKey, "optModeMouse", "Mouse");
    optModeMouse->setGeometry(280, 134, 90, 20);

    cmdOK = make<QPushButton>(this, "cmdOK", "OK");
    cmdOK->setGeometry(10, 434, 126, 26);
    cmdApply = make<QPushButton>(this, "cmdApply", "Apply");
    cmdApply->setGeometry(147, 434, 126, 26);
    cmdCancel = make<QPushButton>(this, "cmdCancel", "Cancel");
    cmdCancel->setGeometry(284, 434, 126, 26);

    // One group of seven, which the model keeps; none may be selected after a key capture.
    QRadioButton* all[] = {optLeft, optRight, optFire, optShift, optShield, optModeKey, optModeMouse};
    for (int i = 0; i < 7; ++i) {
        options_[i] = all[i];
        all[i]->setAutoExclusive(false);
        on(all[i], [this, i] {
            run([i](Engine& e) { OptionsSelect(e, static_cast<int16_t>(i)); });
            if (i <= OptionsDialog::kShield)
                picKey->setFocus();
        });
    }
    on(picKey, &KeyBox::keyUp, [this](int code) {
        run([code](Engine& e) { SetEditKey(e, static_cast<int16_t>(code)); });
    });
    const std::pair<QCheckBox*, bool OptionsDialog::*> boxes[] = {
        {chkTran, &OptionsDialog::chkTran},
        {chkBackground, &OptionsDialog::chkBackground},
        {chkFlicker, &OptionsDialog::chkFlicker},
        {chkMusic, &OptionsDialog::chkMusic}};
    for (const auto& [box, field] : boxes) {
        on(box, &QCheckBox::toggled, [this, field = field](bool checked) {
            run([field, checked](Engine& e) { e.options.*field = checked; });
        });
    }
    on(updFrames, &UpDownBox::stepped, [this](int v) {
        run([v](Engine& e) { SetUpDownValue(e.options.updFrames, v); });
    });
    on(cmdColor, [this] { run(OptionsChooseColor); });
    on(cmdBackground, [this] { run(OptionsChooseBackground); });
    on(comMusic, [this] { run(OptionsMusicFile); });
    on(cmdOK, [this] { run(OptionsOk); });
    on(cmdApply, [this] { run(ApplyOptions); });
    on(cmdCancel, [this] { run(OptionsCancel); });
    sync();
}

void FrmOptions::run(const EngineHandler& handler)
{
    RunGuarded(engine_, [&] { handler(engine_); });
    sync();
    emit changed();
}

void FrmOptions::sync()
{
    const OptionsDialog& d = engine_.options;
    const QSignalBlocker b1(chkTran), b2(chkBackground), b3(chkFlicker), b4(chkMusic);
    chkTran->setChecked(d.chkTran);
    chkBackground->setChecked(d.chkBackground);
    chkFlicker->setChecked(d.chkFlicker);
    chkMusic->setChecked(d.chkMusic);
    updFrames->setValue(d.updFrames.value);
    lblFrames->setText(QString::number(d.updFrames.value));
    lblBackground->setText(qs(d.backgroundText));
    QPalette p = lblBackground->palette();
    p.setColor(QPalette::WindowText, storedColor(d.pendingColor));
    lblBackground->setPalette(p);
    lblKey->setText(qs(d.keyText));
    for (int i = 0; i < 7; ++i) {
        const QSignalBlocker b(options_[i]);
        options_[i]->setChecked(d.option == i);
    }
    cmdOK->setEnabled(d.buttonsEnabled);
    cmdApply->setEnabled(d.buttonsEnabled);
    cmdCancel->setEnabled(d.buttonsEnabled);
    if (d.visible && !isVisible()) {
        show();
        raise();
        activateWindow();
    } else if (!d.visible && isVisible()) {
        hide();
    }
}

void FrmOptions::closeEvent(QCloseEvent* ev)
{
    // No close box is offered; should the window system close it anyway, it is a Cancel.
    ev->ignore();
    run(OptionsCancel);
}

} // namespace zb
