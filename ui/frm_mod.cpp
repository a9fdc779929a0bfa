// The MOD selector window: it mirrors the selector model and forwards its buttons.
#include "ui/frm_mod.h"

#include <algorithm>
#include <initializer_list>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/engine.h"
#include "shell/catalogue.h"
#include "shell/guard.h"
#include "ui/ui_util.h"

namespace zb {

FrmMod::FrmMod(Engine& engine)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), engine_(engine)
{
    setObjectName("frmMod");
    setWindowTitle("Zimbrool MOD Selector");

    QFont big = font();
    big.setPointSize(12);

    auto* prompt = make<QLabel>(this, "Label1", "Select a mod from the list below:");
    auto* indexButton = make<QPushButton>(this, "comIndex", "MOD Index File...");
    comLeft_ = make<QPushButton>(this, "comLeft", "<<");
    lblNum_ = make<QLabel>(this, "lblNum", "1");
    lblNum_->setAlignment(Qt::AlignCenter);
    lblNum_->setFont(big);
    imgIcon_ = make<QLabel>(this, "imgIcon");
    imgIcon_->setScaledContents(true);
    lblName_ = make<QLabel>(this, "lblName");
    lblName_->setFont(big);
    comRight_ = make<QPushButton>(this, "comRight", ">>");
    // Shown only when the MOD shown has something amiss (a user's MOD named like a bundled one).
    lblWarning_ = make<QLabel>(this, "lblWarning");
    lblWarning_->setWordWrap(true);
    lblWarning_->setStyleSheet("color: #a00000;");
    lblWarning_->hide();
    comLoad_ = make<QPushButton>(this, "comLoad", "Run MOD");
    comLoad_->setDefault(true);
    auto* exitButton = make<QPushButton>(this, "comExit", "Exit");
    auto* newButton = make<QPushButton>(this, "comNew", "New MOD...");
    auto* installButton = make<QPushButton>(this, "comInstall", "Install MOD...");
    auto* removeButton = make<QPushButton>(this, "comRemove", "Remove MOD...");
    auto* editButton = make<QPushButton>(this, "comEdit", "Edit MOD...");

    // The design's places (in pixels), widened where the font needs more room: the prompt and
    // the index button share the top row, each as wide as its text.
    const int margin = 8, gap = 8;
    const int promptWidth = prompt->sizeHint().width();
    const int indexWidth = indexButton->sizeHint().width();
    // The MOD buttons share the bottom row, as wide as the widest of them.
    const int modButtonWidth =
        std::max({newButton->sizeHint().width(), installButton->sizeHint().width(),
                  removeButton->sizeHint().width(), editButton->sizeHint().width()});
    const int width = std::max({4650 / 15, margin + promptWidth + gap + indexWidth + margin,
                                2 * margin + 2 * modButtonWidth + gap});
    const int rowHeight = std::max(25, indexButton->sizeHint().height());
    prompt->setGeometry(margin, margin, promptWidth, rowHeight);
    indexButton->setGeometry(width - margin - indexWidth, margin, indexWidth, rowHeight);
    int top = margin + rowHeight + gap;
    comLeft_->setGeometry(margin, top, 33, 25);
    lblNum_->setGeometry(40, top, 25, 25);
    imgIcon_->setGeometry(64, top, 25, 25);
    lblName_->setGeometry(96, top, width - 96 - 4 - 33 - margin, 25);
    comRight_->setGeometry(width - margin - 33, top, 33, 25);
    top += 25 + gap;
    lblWarning_->setGeometry(margin, top, width - 2 * margin, 0);
    comLoad_->setGeometry(margin, top, width - 2 * margin, rowHeight);
    exitButton->setGeometry(margin, top + rowHeight, width - 2 * margin, rowHeight);
    top += 2 * rowHeight + gap;
    // Two rows of two: making and bringing in, then editing and taking out.
    const int half = (width - 2 * margin - gap) / 2;
    newButton->setGeometry(margin, top, half, rowHeight);
    installButton->setGeometry(width - margin - half, top, half, rowHeight);
    top += rowHeight + gap;
    editButton->setGeometry(margin, top, half, rowHeight);
    removeButton->setGeometry(width - margin - half, top, half, rowHeight);
    heightWithoutWarning_ = top + rowHeight + margin;
    setFixedSize(width, heightWithoutWarning_);
    for (QWidget* w : std::initializer_list<QWidget*>{comLoad_, exitButton, newButton,
                                                      installButton, editButton, removeButton})
        below_.emplace_back(w, w->y());

    on(comLeft_, [this] { step(SelectorPrevious); });
    on(comRight_, [this] { step(SelectorNext); });
    on(comLoad_, [this] { run(); });
    on(exitButton, [this] { engine_.sv.windows.endProgram(0); });
    on(indexButton, [this] { SelectorOpenIndex(engine_); });
    on(newButton, [this] { emit newModRequested(); });
    on(installButton, [this] { emit installRequested(); });
    on(removeButton, [this] { emit removeRequested(); });
    on(editButton, [this] { emit editRequested(); });
}

void FrmMod::run()
{
    RunGuarded(engine_, [this] { SelectorRun(engine_); });
    emit ran();
}

void FrmMod::step(void (*handler)(Engine&))
{
    // A MOD that cannot be shown is reported; the selector stays for the others.
    RunReported(engine_, [this, handler] { handler(engine_); });
    sync();
    comLoad_->setFocus();
}

void FrmMod::sync()
{
    const Selector& s = engine_.selector;
    mirrorCaption(lblName_, s.name);
    lblNum_->setText(qs(s.number));
    imgIcon_->setPixmap(pixmapOf(s.icon));
    imgIcon_->setToolTip(qs(s.warning));
    showWarning(s.warning);
    comLeft_->setEnabled(s.leftEnabled);
    comRight_->setEnabled(s.rightEnabled);
}

void FrmMod::showWarning(const std::string& warning)
{
    lblWarning_->setText(qs(warning));
    const int shown = warning.empty() ? 0 : lblWarning_->heightForWidth(lblWarning_->width()) + 8;
    if (shown == warningShown_)
        return;
    warningShown_ = shown;
    lblWarning_->setVisible(shown > 0);
    lblWarning_->resize(lblWarning_->width(), std::max(0, shown - 8));
    for (const auto& [w, y] : below_)
        w->move(w->x(), y + shown);
    setFixedSize(width(), heightWithoutWarning_ + shown);
}

void FrmMod::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    comLoad_->setFocus();
}

void FrmMod::keyPressEvent(QKeyEvent* ev)
{
    // Return runs the default button, Run MOD, or the button that has the focus.
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused ? focused : comLoad_)->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

} // namespace zb
