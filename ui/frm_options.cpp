// The options dialog window: its controls, sound and controller groups, and mirroring the
// options model.
#include "ui/frm_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <algorithm>

#include "content/setup_panel.h"
#include "core/engine.h"
#include "present/key_names.h"
#include "present/layout.h"
#include "present/options.h"
#include "present/zoom.h"
#include "shell/guard.h"
#include "shell/options_dialog.h"
#include "ui/ui_util.h"
#include "ui/widgets.h"

namespace zb {

namespace {

// The dialog as designed: the groups above, the buttons' row along its bottom.
constexpr QSize kDesigned(680, 588);
// Reaches the lower edge of the lowest group in the left column: the sound group starts at 474 and
// is 74 high.
constexpr int kGroupsHeight = 548;
// In the designed height of 588 this puts the row at 552, the same place the constructor gives the
// buttons.
constexpr int kButtonRowFromBottom = 36;

} // namespace

// Builds the controls and wires them to run(), which lets a handler change the engine's options
// model and then mirrors the model back. The settings live in that model, not in the widgets. The
// order counts: fitToScreen() moves the buttons and the pause box, and the closing sync() writes
// to the controls of every group, so all of them must exist by then.
FrmOptions::FrmOptions(Engine& engine, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), engine_(engine)
{
    setObjectName("frmOptions");
    setWindowTitle("Options");
    setWindowModality(Qt::NonModal);
    setFixedSize(kDesigned);
    scrGroups_ = make<QScrollArea>(this, "scrGroups");
    scrGroups_->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget() hands it to the scroll area, which then owns it.
    // The scroll area does not resize its content by default, so the groups keep the size set here
    // and scroll when the view is smaller.
    groups_ = new QWidget;
    groups_->setObjectName("groups");
    groups_->resize(kDesigned.width(), kGroupsHeight);
    scrGroups_->setWidget(groups_);

    auto* fraPerform = make<QGroupBox>(groups_, "fraPerform", "Performance Options:");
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
    // One item per choice, in the table's order: sync() uses an item's index to look up
    // kZoomChoices again. The percent travels as item data, so the text can change freely.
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

    auto* fraMusic = make<QGroupBox>(groups_, "fraMusic", "Music Options:");
    fraMusic->setGeometry(10, 192, 400, 56);
    chkMusic_ = make<QCheckBox>(fraMusic, "chkMusic", "Play Music");
    chkMusic_->setGeometry(12, 24, 150, 20);
    comMusic_ = make<QPushButton>(fraMusic, "comMusic", "Music File...");
    comMusic_->setGeometry(200, 22, 120, 24);

    auto* fraKey = make<QGroupBox>(groups_, "fraKey", "Control Keys:");
    fraKey->setGeometry(10, 254, 400, 214);
    make<QLabel>(fraKey, "Label3", "Select an option and then type in your key.")
        ->setGeometry(12, 22, 376, 18);
    // The option buttons form one group, which the model keeps: none may be selected after a
    // key capture.
    auto option = [this, fraKey](int16_t i, const char* name, const char* text, QRect place) {
        // The same number is the index in options_, the value given to OptionsSelect and what
        // sync() compares with the model.
        options_[i] = make<QRadioButton>(fraKey, name, text);
        options_[i]->setGeometry(place);
        // Buttons with one parent would otherwise exclude each other, yet here an action and a
        // control mode can both be checked, and Qt would not let sync() clear the last checked
        // one.
        options_[i]->setAutoExclusive(false);
        on(options_[i], [this, i] {
            run([i](Engine& e) { OptionsSelect(e, i); });
            // Choosing an action sends the next key press to the capture box; choosing a control
            // mode leaves the focus alone. This comes after run(), once the model has taken the
            // selection.
            if (IsKeyAction(i))
                picKey_->setFocus();
        });
    };
    // Each action's row: its button, then the key bound to it.
    const struct {
        OptionsDialog::Option option;
        const char* name;
        const char* text;
        const char* keyName;
    } actions[] = {
        {OptionsDialog::kLeft, "optLeft", "Move Left", "lblKeyLeft"},
        {OptionsDialog::kRight, "optRight", "Move Right", "lblKeyRight"},
        {OptionsDialog::kFire, "optFire", "Fire Weapon", "lblKeyFire"},
        {OptionsDialog::kShift, "optShift", "Shift Weapon", "lblKeyShift"},
        {OptionsDialog::kShield, "optShield", "Shield of Protection", "lblKeyShield"},
        {OptionsDialog::kPause, "optPause", "Pause Game", "lblKeyPause"},
        {OptionsDialog::kStop, "optStop", "Stop Game", "lblKeyStop"},
    };
    for (const auto& a : actions) {
        // The option's value sets the row: value 2 lands at 44 + 44 = 88. It also indexes
        // keyNames_, and sync() writes to every entry below kKeyActionCount, so each action in
        // that range needs a row in this table.
        const int top = 44 + 22 * a.option;
        option(a.option, a.name, a.text, QRect(12, top, 152, 20));
        keyNames_[a.option] = make<QLabel>(fraKey, a.keyName);
        keyNames_[a.option]->setGeometry(166, top, 92, 20);
        keyNames_[a.option]->setFont(bold);
    }
    picKey_ = make<KeyCapture>(fraKey, "picKey");
    picKey_->setGeometry(262, 44, 126, 60);
    lblKey_ = make<QLabel>(picKey_, "lblKey");
    lblKey_->setGeometry(0, 0, 126, 60);
    lblKey_->setAlignment(Qt::AlignCenter);
    lblKey_->setWordWrap(true);
    // The label covers the whole capture box, so without this it would take the clicks meant for
    // the box beneath.
    lblKey_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette white = lblKey_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblKey_->setPalette(white);
    make<QLabel>(fraKey, "Label5", "Control Mode:")->setGeometry(262, 108, 126, 18);
    option(OptionsDialog::kKeyboard, "optModeKey", "Keyboard", QRect(262, 127, 126, 19));
    option(OptionsDialog::kMouse, "optModeMouse", "Mouse", QRect(262, 147, 126, 19));

    buildSoundGroup(QRect(10, 474, 400, 74));
    buildPadGroup(QRect(420, 8, 250, 476));
    buildFeedbackGroup(QRect(420, 488, 250, 58));

    // The buttons and the pause box belong to the window, not to the scrolled groups, so they stay
    // in view when the groups scroll.
    cmdOK_ = make<QPushButton>(this, "cmdOK", "OK");
    cmdOK_->setGeometry(10, 552, 126, 26);
    cmdApply_ = make<QPushButton>(this, "cmdApply", "Apply");
    cmdApply_->setGeometry(147, 552, 126, 26);
    cmdCancel_ = make<QPushButton>(this, "cmdCancel", "Cancel");
    cmdCancel_->setGeometry(284, 552, 126, 26);
    chkPauseOnFocusLoss_ =
        make<QCheckBox>(this, "chkPauseOnFocusLoss", "Pause when the window loses focus");
    chkPauseOnFocusLoss_->setGeometry(420, 552, 250, 26);
    fitToScreen();

    on(picKey_, &KeyCapture::keyUp,
       [this](int code) { run([code](Engine& e) { SetEditKey(e, static_cast<int16_t>(code)); }); });
    const std::pair<QCheckBox*, bool OptionsDialog::*> boxes[] = {
        {chkTran_, &OptionsDialog::chkTran},
        {chkBackground_, &OptionsDialog::chkBackground},
        {chkFlicker_, &OptionsDialog::chkFlicker},
        {chkMusic_, &OptionsDialog::chkMusic},
        {chkPauseOnFocusLoss_, &OptionsDialog::chkPauseOnFocusLoss}};
    // The pointer to member is copied into each lambda, so one loop serves all the boxes. toggled
    // also fires when code changes a box, which is why sync() blocks these boxes' signals.
    for (const auto& [box, field] : boxes) {
        on(box, &QCheckBox::toggled, [this, field = field](bool checked) {
            run([field, checked](Engine& e) { e.options.*field = checked; });
        });
    }
    // activated fires only for a choice by the user, so the setCurrentIndex() in sync() does not
    // come back here and the combo box needs no signal blocker.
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

void FrmOptions::buildSoundGroup(QRect place)
{
    auto* fraSound = make<QGroupBox>(groups_, "fraSound", "Sound Options:");
    fraSound->setGeometry(place);
    chkEffects_ = make<QCheckBox>(fraSound, "chkEffects", "Sound effects");
    chkEffects_->setGeometry(12, 22, 130, 20);
    on(chkEffects_, &QCheckBox::toggled,
       [this](bool checked) { run([checked](Engine& e) { e.options.chkEffects = checked; }); });
    auto slider = [this, fraSound](const char* name, const char* caption, int y,
                                   UpDown OptionsDialog::*field) {
        auto* label = make<QLabel>(fraSound, QString(name) + "Caption", caption);
        label->setGeometry(150, y, 110, 20);
        auto* s = make<QSlider>(fraSound, name, Qt::Horizontal);
        s->setGeometry(262, y, 126, 20);
        s->setRange(0, 100);
        s->setPageStep(10);
        label->setBuddy(s);
        // valueChanged fires during a drag as well as at its end, so the model follows the slider
        // as it moves.
        on(s, &QSlider::valueChanged, [this, field](int v) {
            run([field, v](Engine& e) { SetUpDownValue(e.options.*field, v); });
        });
        return s;
    };
    sldMusicVolume_ = slider("sldMusicVolume", "Music volume:", 22, &OptionsDialog::sldMusicVolume);
    sldEffectsVolume_ =
        slider("sldEffectsVolume", "Effects volume:", 46, &OptionsDialog::sldEffectsVolume);
}

void FrmOptions::buildPadGroup(QRect place)
{
    auto* fraPad = make<QGroupBox>(groups_, "fraPad", "Controller:");
    fraPad->setGeometry(place);
    auto* hint = make<QLabel>(
        fraPad, "lblPadHint",
        "Click an action, then press a controller button. The left stick always moves.");
    hint->setGeometry(12, 20, 226, 44);
    hint->setWordWrap(true);
    const std::pair<PadAction, const char*> rows[] = {{PadAction::Left, "Move Left"},
                                                      {PadAction::Right, "Move Right"},
                                                      {PadAction::Cast, "Fire Weapon"},
                                                      {PadAction::Shield, "Shield of Protection"},
                                                      {PadAction::PreviousSpell, "Previous Weapon"},
                                                      {PadAction::NextSpell, "Next Weapon"},
                                                      {PadAction::Pause, "Pause"},
                                                      {PadAction::Stop, "Stop"}};
    // Each row takes 52 pixels: an 18 pixel caption, a 24 pixel button and a gap. The eighth
    // starts at 68 + 7 * 52 = 432 and its button ends at 474, just inside the group's 476, so
    // another row needs a taller group.
    int y = 68;
    for (const auto& [action, caption] : rows) {
        const QString name = QString("cmdPad%1").arg(static_cast<int>(action));
        make<QLabel>(fraPad, name + "Caption", caption)->setGeometry(12, y, 226, 18);
        auto* button = make<QPushButton>(fraPad, name);
        button->setGeometry(12, y + 18, 226, 24);
        on(button,
           [this, action = action] { run([action](Engine& e) { OptionsPadSelect(e, action); }); });
        // Kept so that syncAdded() can rewrite each button's text with the current binding; the
        // group box owns the buttons.
        padButtons_.push_back({action, button});
        y += 52;
    }
}

void FrmOptions::buildFeedbackGroup(QRect place)
{
    auto* fraFeedback = make<QGroupBox>(this, "fraFeedback", "Hits:");
    fraFeedback->setGeometry(place);
    chkShake_ = make<QCheckBox>(fraFeedback, "chkShake", "Screen shake");
    chkShake_->setGeometry(12, 24, 116, 20);
    chkFlashes_ = make<QCheckBox>(fraFeedback, "chkFlashes", "Flashes");
    chkFlashes_->setGeometry(134, 24, 104, 20);
    for (const auto& [box, field] : {std::pair{chkShake_, &OptionsDialog::chkShake},
                                     std::pair{chkFlashes_, &OptionsDialog::chkFlashes}})
        on(box, &QCheckBox::toggled, [this, field = field](bool checked) {
            run([field, checked](Engine& e) { e.options.*field = checked; });
        });
}

// The part of sync() for the feedback, sound and controller controls. Signals are blocked because
// a value set from the model would otherwise return through run() as if the user had chosen it,
// starting a nested sync() and emitting changed() again.
void FrmOptions::syncAdded()
{
    const OptionsDialog& d = engine_.options;
    const QSignalBlocker b4(chkShake_), b5(chkFlashes_);
    // A MOD without feedback has nothing for them to switch.
    for (const auto& [box, on] :
         {std::pair{chkShake_, d.chkShake}, std::pair{chkFlashes_, d.chkFlashes}}) {
        box->setChecked(on);
        box->setEnabled(d.feedbackOffered);
    }
    const QSignalBlocker b1(chkEffects_), b2(sldMusicVolume_), b3(sldEffectsVolume_);
    chkEffects_->setChecked(d.chkEffects);
    // A slider holds its value within 0 to 100. With its signals blocked, a value outside that is
    // shown at the nearer end without being written back to the model.
    sldMusicVolume_->setValue(d.sldMusicVolume.value);
    sldEffectsVolume_->setValue(d.sldEffectsVolume.value);
    for (const auto& [action, button] : padButtons_)
        button->setText(qs(PadBindingText(engine_, action)));
}

// The single way from a control to the model. Because sync() follows the handler, a value the
// model adjusted is shown as the model holds it, and a handler that changes options.visible opens
// or closes the window here. changed() comes last, when the window already matches the model.
void FrmOptions::run(const EngineHandler& handler)
{
    RunGuarded(engine_, [&] { handler(engine_); });
    sync();
    emit changed();
}

// Copies one way, from the model to the widgets, so it can be called at any time, also from
// outside a handler, to bring the window up to date.
void FrmOptions::sync()
{
    const OptionsDialog& d = engine_.options;
    const QSignalBlocker b1(chkTran_), b2(chkBackground_), b3(chkFlicker_), b4(chkMusic_),
        b5(chkPauseOnFocusLoss_);
    chkTran_->setChecked(d.chkTran);
    chkBackground_->setChecked(d.chkBackground);
    chkFlicker_->setChecked(d.chkFlicker);
    chkMusic_->setChecked(d.chkMusic);
    chkPauseOnFocusLoss_->setChecked(d.chkPauseOnFocusLoss);
    updFrames_->setValue(d.updFrames.value);
    lblFrames_->setText(QString::number(d.updFrames.value));
    // A zoom the screen cannot hold says what it is shown at.
    for (int i = 0; i < cboZoom_->count(); ++i) {
        const int32_t percent = kZoomChoices[i].percent;
        // ShownZoom gives a factor, turned here into a percent: a choice of 200 shown at 1.5
        // becomes 150 and reads "(150 % fits)". The text starts from the table each time, so notes
        // do not pile up and one disappears once the zoom fits.
        const int shown = qRound(100 * ShownZoom(engine_.play.layout, percent));
        QString text = kZoomChoices[i].text;
        if (percent != kZoomFit && shown < percent)
            text += QString(" (%1 % fits)").arg(shown);
        cboZoom_->setItemText(i, text);
    }
    // A stored zoom that matches no choice gives index -1, which leaves the combo box with nothing
    // selected.
    cboZoom_->setCurrentIndex(cboZoom_->findData(d.zoom));
    lblBackground_->setText(qs(d.backgroundText));
    QPalette p = lblBackground_->palette();
    p.setColor(QPalette::WindowText, storedColor(d.pendingColor));
    lblBackground_->setPalette(p);
    lblKey_->setText(qs(d.keyText));
    // A key two actions share shows in red on both rows.
    for (int i = 0; i < kKeyActionCount; ++i) {
        const int16_t key = EditedKey(engine_, static_cast<int16_t>(i));
        // Key code 0 means no key is bound and shows as a dash.
        keyNames_[i]->setText(key ? qs(KeyName(key)) : QString("-"));
        QPalette clash = keyNames_[i]->palette();
        // The window's normal text colour is set explicitly when there is no clash; otherwise a
        // row once red would stay red after the clash is resolved.
        clash.setColor(QPalette::WindowText, KeyClashes(engine_, static_cast<int16_t>(i))
                                                 ? Qt::red
                                                 : palette().color(QPalette::WindowText));
        keyNames_[i]->setPalette(clash);
    }
    // The control mode stays shown while a key is captured.
    const int16_t mode = ShownControlMode(engine_);
    syncAdded();
    for (int i = 0; i < kOptionCount; ++i) {
        const QSignalBlocker b(options_[i]);
        // Two separate selections share this array: an action is checked when it is the model's
        // selected option, a control mode when it is the mode shown. One of each can therefore be
        // checked together.
        options_[i]->setChecked(IsKeyAction(static_cast<int16_t>(i)) ? d.option == i : mode == i);
    }
    // Clashing keys block OK and Apply, so they cannot be accepted from these buttons, while
    // Cancel stays available as a way out.
    cmdOK_->setEnabled(d.buttonsEnabled && !KeysClash(engine_));
    cmdApply_->setEnabled(d.buttonsEnabled && !KeysClash(engine_));
    cmdCancel_->setEnabled(d.buttonsEnabled);
    // Acts only when the model and the window disagree. sync() runs after every handler, so
    // without the isVisible() test each click would centre the window again and take the focus.
    if (d.visible && !isVisible()) {
        show();
        // Placed once shown, when the window system's frame is known.
        fitToScreen();
        centreOnScreen(this);
        raise();
        activateWindow();
    } else if (!d.visible && isVisible()) {
        hide();
    }
}

// Sizes the window to the screen and lays out the scroll area and bottom row to match. It can run
// repeatedly, since it starts from the designed size each time and so grows back when there is
// more room.
void FrmOptions::fitToScreen()
{
    QSize fitted = kDesigned;
    if (const QScreen* s = screen()) {
        // The frame's thickness is the outer size less the inner. With 1024 x 560 available and a
        // frame of 8 x 32, the room is 1016 x 528. That is under 588 high, so a 16 pixel scroll
        // bar widens the window to 696, giving 696 x 528.
        const QSize room = s->availableGeometry().size() - (frameGeometry().size() - size());
        // Groups that scroll up and down keep their width beside the scroll bar.
        if (room.height() < kDesigned.height())
            fitted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        fitted = fitted.boundedTo(room);
    }
    setFixedSize(fitted);
    // At a height of 528 the row sits at 492, leaving a view of 492 pixels onto 548 pixels of
    // groups.
    const int row = fitted.height() - kButtonRowFromBottom;
    scrGroups_->setGeometry(0, 0, fitted.width(), row);
    for (QWidget* w :
         {static_cast<QWidget*>(cmdOK_), static_cast<QWidget*>(cmdApply_),
          static_cast<QWidget*>(cmdCancel_), static_cast<QWidget*>(chkPauseOnFocusLoss_)})
        w->move(w->x(), row);
}

void FrmOptions::moveEvent(QMoveEvent* ev)
{
    QWidget::moveEvent(ev);
    // The window system's frame may come only now.
    fitToScreen();
}

void FrmOptions::keyPressEvent(QKeyEvent* ev)
{
    // Escape follows the Cancel button's state, so it does nothing here while the model has the
    // buttons disabled. With a modifier held, the key goes to the base class.
    if (ev->key() == Qt::Key_Escape && ev->modifiers() == Qt::NoModifier &&
        cmdCancel_->isEnabled()) {
        run(OptionsCancel);
        return;
    }
    QWidget::keyPressEvent(ev);
}

void FrmOptions::closeEvent(QCloseEvent* ev)
{
    // No close box is offered; should the window system close it anyway, it is a Cancel.
    ev->ignore();
    // The ignored event keeps Qt from hiding the window itself; it is hidden by sync() once the
    // model says it is no longer visible, so the two stay in agreement.
    run(OptionsCancel);
}

} // namespace zb
