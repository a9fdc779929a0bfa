#include "ui/frm_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "present/options.h"
#include "shell/options_dialog.h"
#include "core/engine.h"
#include "shell/guard.h"
#include "ui/ui_util.h"
#include "ui/widgets.h"

namespace zb {

namespace {

template <typename W>
W* make(QWidget* parent, const char* name, const QString& text, QRect r)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    if constexpr (!std::is_same_v<W, QWidget> && !std::is_same_v<W, KeyBox> &&
                  !std::is_same_v<W, UpDownBox>) {
        if constexpr (std::is_same_v<W, QGroupBox>)
            w->setTitle(text);
        else
            w->setText(text);
    }
    w->setGeometry(r);
    return w;
}

} // namespace

FrmOptions::FrmOptions(Engine& engine, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), engine_(engine)
{
    setObjectName("frmOptions");
    setWindowTitle("Options");
    setWindowModality(Qt::NonModal);
    setFixedSize(420, 470);

    fraPerform = make<QGroupBox>(this, "fraPerform", "Performance Options:", QRect(10, 8, 400, 178));
    Label1 = make<QLabel>(fraPerform, "Label1", "Checking these can dramatically improve performance.",
                          QRect(12, 22, 376, 18));
    chkTran = make<QCheckBox>(fraPerform, "chkTran", "Graphics Transparency", QRect(12, 44, 180, 20));
    chkBackground = make<QCheckBox>(fraPerform, "chkBackground", "Background Off", QRect(200, 44, 180, 20));
    cmdColor = make<QPushButton>(fraPerform, "cmdColor", "Color...", QRect(12, 70, 120, 24));
    cmdBackground = make<QPushButton>(fraPerform, "cmdBackground", "Choose Background", QRect(140, 70, 150, 24));
    lblBackground = make<QLabel>(fraPerform, "lblBackground", "", QRect(12, 98, 376, 20));
    lblBackground->setAlignment(Qt::AlignCenter);
    QFont bold = lblBackground->font();
    bold.setBold(true);
    lblBackground->setFont(bold);
    chkFlicker = make<QCheckBox>(fraPerform, "chkFlicker", "Flicker Graphics", QRect(12, 122, 180, 20));
    Label2 = make<QLabel>(fraPerform, "Label2", "Milliseconds per Frame (10 - 200):", QRect(12, 148, 230, 20));
    lblFrames = make<QLabel>(fraPerform, "lblFrames", "", QRect(246, 146, 48, 22));
    lblFrames->setFrameShape(QFrame::Box);
    lblFrames->setAlignment(Qt::AlignCenter);
    updFrames = make<UpDownBox>(fraPerform, "updFrames", "", QRect(296, 144, 20, 26));
    updFrames->setRange(10, 200, 10);

    fraMusic = make<QGroupBox>(this, "fraMusic", "Music Options:", QRect(10, 192, 400, 56));
    chkMusic = make<QCheckBox>(fraMusic, "chkMusic", "Play Music", QRect(12, 24, 150, 20));
    comMusic = make<QPushButton>(fraMusic, "comMusic", "Music File...", QRect(200, 22, 120, 24));

    fraKey = make<QGroupBox>(this, "fraKey", "Control Keys:", QRect(10, 254, 400, 170));
    Label3 = make<QLabel>(fraKey, "Label3", "Select an option and then type in your key.", QRect(12, 22, 376, 18));
    optLeft = make<QRadioButton>(fraKey, "optLeft", "Move Left", QRect(12, 44, 120, 20));
    optRight = make<QRadioButton>(fraKey, "optRight", "Move Right", QRect(12, 66, 120, 20));
    optFire = make<QRadioButton>(fraKey, "optFire", "Fire Weapon", QRect(12, 88, 120, 20));
    optShift = make<QRadioButton>(fraKey, "optShift", "Shift Weapon", QRect(12, 110, 120, 20));
    optShield = make<QRadioButton>(fraKey, "optShield", "Shield of Protection", QRect(12, 132, 160, 20));
    picKey = make<KeyBox>(fraKey, "picKey", "", QRect(180, 44, 208, 60));
    lblKey = make<QLabel>(picKey, "lblKey", "", QRect(0, 0, 208, 60));
    lblKey->setAlignment(Qt::AlignCenter);
    lblKey->setWordWrap(true);
    lblKey->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette white = lblKey->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblKey->setPalette(white);
    Label5 = make<QLabel>(fraKey, "Label5", "Control Mode:", QRect(180, 112, 100, 20));
    optModeKey = make<QRadioButton>(fraKey, "optModeKey", "Keyboard", QRect(180, 134, 90, 20));
    optModeMouse = make<QRadioButton>(fraKey, "optModeMouse", "Mouse", QRect(280, 134, 90, 20));

    cmdOK = make<QPushButton>(this, "cmdOK", "OK", QRect(10, 434, 126, 26));
    cmdApply = make<QPushButton>(this, "cmdApply", "Apply", QRect(147, 434, 126, 26));
    cmdCancel = make<QPushButton>(this, "cmdCancel", "Cancel", QRect(284, 434, 126, 26));

    // One group of seven, which the model keeps; none may be selected after a key capture.
    QRadioButton* all[] = {optLeft, optRight, optFire, optShift, optShield, optModeKey, optModeMouse};
    for (int i = 0; i < 7; ++i) {
        options_[i] = all[i];
        all[i]->setAutoExclusive(false);
        connect(all[i], &QRadioButton::clicked, this, [this, i] {
            run([this, i] { OptionsSelect(engine_, static_cast<int16_t>(i)); });
            if (i <= OptionsDialog::kShield)
                picKey->setFocus();
        });
    }
    Engine& e = engine_;
    connect(picKey, &KeyBox::keyUp, this, [this, &e](int code) {
        run([&e, code] { SetEditKey(e, static_cast<int16_t>(code)); });
    });
    connect(chkTran, &QCheckBox::toggled, this, [this, &e](bool on) { run([&e, on] { e.options.chkTran = on; }); });
    connect(chkBackground, &QCheckBox::toggled, this,
            [this, &e](bool on) { run([&e, on] { e.options.chkBackground = on; }); });
    connect(chkFlicker, &QCheckBox::toggled, this, [this, &e](bool on) { run([&e, on] { e.options.chkFlicker = on; }); });
    connect(chkMusic, &QCheckBox::toggled, this, [this, &e](bool on) { run([&e, on] { e.options.chkMusic = on; }); });
    connect(updFrames, &UpDownBox::stepped, this, [this, &e](int v) {
        run([&e, v] {
            if (v >= e.options.updFrames.min && v <= e.options.updFrames.max)
                e.options.updFrames.value = v;
        });
    });
    connect(cmdColor, &QPushButton::clicked, this, [this, &e] { run([&e] { OptionsChooseColor(e); }); });
    connect(cmdBackground, &QPushButton::clicked, this, [this, &e] { run([&e] { OptionsChooseBackground(e); }); });
    connect(comMusic, &QPushButton::clicked, this, [this, &e] { run([&e] { OptionsMusicFile(e); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this, &e] { run([&e] { OptionsOk(e); }); });
    connect(cmdApply, &QPushButton::clicked, this, [this, &e] { run([&e] { ApplyOptions(e); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this, &e] { run([&e] { OptionsCancel(e); }); });
    sync();
}

void FrmOptions::run(const std::function<void()>& handler)
{
    RunGuarded(engine_, handler);
    sync();
    if (afterChange)
        afterChange();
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
    run([this] { OptionsCancel(engine_); });
}

} // namespace zb
