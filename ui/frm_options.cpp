#include "ui/frm_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "content/setup_panel.h"
#include "core/engine.h"
#include "present/options.h"
#include "present/zoom.h"
#include "shell/guard.h"
#include "shell/options_dialog.h"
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
    chkTran_ = make<QCheckBox>(fraPerform, "chkTran", "Graphics Transparency");
    chkTran_->setGeometry(12, 44, 180, 20);
    chkBackground_ = make<QCheckBox>(fraPerform, "chkBackground", "Background Off");
    chkBackground_->setGeometry(200, 44, 180, 20);
    cmdColor_ = make<QPushButton>(fraPerform, "cmdColor", "Color...");
    cmdColor_->setGeometry(12, 70, 120, 24);
    cmdBackground_ = make<QPushButton>(fraPerform, "cmdBackground", "Choose Background");
    cmdBackground_->setGeometry(140, 70, 150, 24);
    lblBackground_ = make<QLabel>(fraPerform, "lblBackground");
    lblBackground_->setGeometry(12, 98, 376, 20);
    lblBackground_->setAlignment(Qt::AlignCenter);
    QFont bold = lblBackground_->font();
    bold.setBold(true);
    lblBackground_->setFont(bold);
    chkFlicker_ = make<QCheckBox>(fraPerform, "chkFlicker", "Flicker Graphics");
    chkFlicker_->setGeometry(12, 122, 180, 20);
    auto* lblZoom = make<QLabel>(fraPerform, "lblZoom", "&Zoom:");
    lblZoom->setGeometry(200, 122, 50, 20);
    cboZoom_ = make<QComboBox>(fraPerform, "cboZoom");
    cboZoom_->setGeometry(252, 119, 136, 24);
    for (const ZoomChoice& c : kZoomChoices)
        cboZoom_->addItem(c.text, c.percent);
    lblZoom->setBuddy(cboZoom_);
    make<QLabel>(fraPerform, "Label2", "Milliseconds per Frame (10 - 200):")
        ->setGeometry(12, 148, 230, 20);
    lblFrames_ = make<QLabel>(fraPerform, "lblFrames");
    lblFrames_->setGeometry(246, 146, 48, 22);
    lblFrames_->setFrameShape(QFrame::Box);
    lblFrames_->setAlignment(Qt::AlignCenter);
    updFrames_ = make<UpDownBox>(fraPerform, "updFrames");
    updFrames_->setGeometry(296, 144, 20, 26);
    updFrames_->setRange(10, 200, 10);

    auto* fraMusic = make<QGroupBox>(this, "fraMusic", "Music Options:");
    fraMusic->setGeometry(10, 192, 400, 56);
    chkMusic_ = make<QCheckBox>(fraMusic, "chkMusic", "Play Music");
    chkMusic_->setGeometry(12, 24, 150, 20);
    comMusic_ = make<QPushButton>(fraMusic, "comMusic", "Music File...");
    comMusic_->setGeometry(200, 22, 120, 24);

    auto* fraKey = make<QGroupBox>(this, "fraKey", "Control Keys:");
    fraKey->setGeometry(10, 254, 400, 170);
    make<QLabel>(fraKey, "Label3", "Select an option and then type in your key.")
        ->setGeometry(12, 22, 376, 18);
    // The seven option buttons form one group, which the model keeps: none may be selected
    // after a key capture.
    auto option = [this, fraKey](int16_t i, const char* name, const char* text, QRect place) {
        options_[i] = make<QRadioButton>(fraKey, name, text);
        options_[i]->setGeometry(place);
        options_[i]->setAutoExclusive(false);
        on(options_[i], [this, i] {
            run([i](Engine& e) { OptionsSelect(e, i); });
            if (i <= OptionsDialog::kShield)
                picKey_->setFocus();
        });
    };
    option(OptionsDialog::kLeft, "optLeft", "Move Left", QRect(12, 44, 120, 20));
    option(OptionsDialog::kRight, "optRight", "Move Right", QRect(12, 66, 120, 20));
    option(OptionsDialog::kFire, "optFire", "Fire Weapon", QRect(12, 88, 120, 20));
    option(OptionsDialog::kShift, "optShift", "Shift Weapon", QRect(12, 110, 120, 20));
    option(OptionsDialog::kShield, "optShield", "Shield of Protection", QRect(12, 132, 160, 20));
    picKey_ = make<KeyBox>(fraKey, "picKey");
    picKey_->setGeometry(180, 44, 208, 60);
    lblKey_ = make<QLabel>(picKey_, "lblKey");
    lblKey_->setGeometry(0, 0, 208, 60);
    lblKey_->setAlignment(Qt::AlignCenter);
    lblKey_->setWordWrap(true);
    lblKey_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette white = lblKey_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblKey_->setPalette(white);
    make<QLabel>(fraKey, "Label5", "Control Mode:")->setGeometry(180, 112, 100, 20);
    option(OptionsDialog::kKeyboard, "optModeKey", "Keyboard", QRect(180, 134, 90, 20));
    option(OptionsDialog::kMouse, "optModeMouse", "Mouse", QRect(280, 134, 90, 20));

    cmdOK_ = make<QPushButton>(this, "cmdOK", "OK");
    cmdOK_->setGeometry(10, 434, 126, 26);
    cmdApply_ = make<QPushButton>(this, "cmdApply", "Apply");
    cmdApply_->setGeometry(147, 434, 126, 26);
    cmdCancel_ = make<QPushButton>(this, "cmdCancel", "Cancel");
    cmdCancel_->setGeometry(284, 434, 126, 26);

    on(picKey_, &KeyBox::keyUp,
       [this](int code) { run([code](Engine& e) { SetEditKey(e, static_cast<int16_t>(code)); }); });
    const std::pair<QCheckBox*, bool OptionsDialog::*> boxes[] = {
        {chkTran_, &OptionsDialog::chkTran},
        {chkBackground_, &OptionsDialog::chkBackground},
        {chkFlicker_, &OptionsDialog::chkFlicker},
        {chkMusic_, &OptionsDialog::chkMusic}};
    for (const auto& [box, field] : boxes) {
        on(box, &QCheckBox::toggled, [this, field = field](bool checked) {
            run([field, checked](Engine& e) { e.options.*field = checked; });
        });
    }
    on(cboZoom_, &QComboBox::activated, [this](int index) {
        const int32_t percent = cboZoom_->itemData(index).toInt();
        run([percent](Engine& e) { e.options.zoom = percent; });
    });
    on(updFrames_, &UpDownBox::stepped,
       [this](int v) { run([v](Engine& e) { SetUpDownValue(e.options.updFrames, v); }); });
    on(cmdColor_, [this] { run(OptionsChooseColor); });
    on(cmdBackground_, [this] { run(OptionsChooseBackground); });
    on(comMusic_, [this] { run(OptionsMusicFile); });
    on(cmdOK_, [this] { run(OptionsOk); });
    on(cmdApply_, [this] { run(ApplyOptions); });
    on(cmdCancel_, [this] { run(OptionsCancel); });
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
    const QSignalBlocker b1(chkTran_), b2(chkBackground_), b3(chkFlicker_), b4(chkMusic_);
    chkTran_->setChecked(d.chkTran);
    chkBackground_->setChecked(d.chkBackground);
    chkFlicker_->setChecked(d.chkFlicker);
    chkMusic_->setChecked(d.chkMusic);
    updFrames_->setValue(d.updFrames.value);
    lblFrames_->setText(QString::number(d.updFrames.value));
    cboZoom_->setCurrentIndex(cboZoom_->findData(d.zoom));
    lblBackground_->setText(qs(d.backgroundText));
    QPalette p = lblBackground_->palette();
    p.setColor(QPalette::WindowText, storedColor(d.pendingColor));
    lblBackground_->setPalette(p);
    lblKey_->setText(qs(d.keyText));
    for (int i = 0; i < 7; ++i) {
        const QSignalBlocker b(options_[i]);
        options_[i]->setChecked(d.option == i);
    }
    cmdOK_->setEnabled(d.buttonsEnabled);
    cmdApply_->setEnabled(d.buttonsEnabled);
    cmdCancel_->setEnabled(d.buttonsEnabled);
    if (d.visible && !isVisible()) {
        show();
        // Placed once shown, when the window system's frame is known.
        centreOnScreen(this);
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
