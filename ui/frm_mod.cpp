#include "ui/frm_mod.h"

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
    setFixedSize(4650 / 15, 1785 / 15);

    QFont big = font();
    big.setPointSize(12);

    make<QLabel>(this, "Label1", "Select a mod from the list below:")
        ->setGeometry(twips(120, 120, 4455, 255));
    auto* indexButton = make<QPushButton>(this, "comIndex", "MOD Index File...");
    indexButton->setGeometry(twips(3120, 120, 1455, 255));
    comLeft_ = make<QPushButton>(this, "comLeft", "<<");
    comLeft_->setGeometry(twips(120, 480, 495, 375));
    lblNum_ = make<QLabel>(this, "lblNum", "1");
    lblNum_->setGeometry(twips(600, 480, 375, 375));
    lblNum_->setAlignment(Qt::AlignCenter);
    lblNum_->setFont(big);
    imgIcon_ = make<QLabel>(this, "imgIcon");
    imgIcon_->setGeometry(twips(960, 480, 375, 375));
    imgIcon_->setScaledContents(true);
    lblName_ = make<QLabel>(this, "lblName", "Default MOD");
    lblName_->setGeometry(twips(1440, 480, 2535, 375));
    lblName_->setFont(big);
    comRight_ = make<QPushButton>(this, "comRight", ">>");
    comRight_->setGeometry(twips(4080, 480, 495, 375));
    comLoad_ = make<QPushButton>(this, "comLoad", "Run MOD");
    comLoad_->setGeometry(twips(120, 960, 4455, 375));
    auto* exitButton = make<QPushButton>(this, "comExit", "Exit");
    exitButton->setGeometry(twips(120, 1320, 4455, 375));

    on(comLeft_, [this] { step(SelectorPrevious); });
    on(comRight_, [this] { step(SelectorNext); });
    on(comLoad_, [this] {
        RunGuarded(engine_, [this] { SelectorRun(engine_); });
        emit ran();
    });
    on(exitButton, [this] { engine_.sv.windows.endProgram(0); });
    on(indexButton, [this] { SelectorOpenIndex(engine_); });
}

void FrmMod::step(void (*handler)(Engine&))
{
    RunGuarded(engine_, [this, handler] { handler(engine_); });
    sync();
    comLoad_->setFocus();
}

void FrmMod::sync()
{
    const Selector& s = engine_.selector;
    lblName_->setText(qs(s.name));
    lblNum_->setText(qs(s.number));
    imgIcon_->setPixmap(pixmapOf(s.icon));
    comLeft_->setEnabled(s.leftEnabled);
    comRight_->setEnabled(s.rightEnabled);
}

} // namespace zb
