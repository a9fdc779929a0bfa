#include "ui/frm_mod.h"

#include <QLabel>
#include <QPushButton>

#include "shell/catalogue.h"
#include "core/engine.h"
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

    Label1 = make<QLabel>(this, "Label1", "Select a mod from the list below:");
    Label1->setGeometry(twips(120, 120, 4455, 255));
    comIndex = make<QPushButton>(this, "comIndex", "MOD Index File...");
    comIndex->setGeometry(twips(3120, 120, 1455, 255));
    comLeft = make<QPushButton>(this, "comLeft", "<<");
    comLeft->setGeometry(twips(120, 480, 495, 375));
    lblNum = make<QLabel>(this, "lblNum", "1");
    lblNum->setGeometry(twips(600, 480, 375, 375));
    lblNum->setAlignment(Qt::AlignCenter);
    lblNum->setFont(big);
    imgIcon = make<QLabel>(this, "imgIcon");
    imgIcon->setGeometry(twips(960, 480, 375, 375));
    imgIcon->setScaledContents(true);
    lblName = make<QLabel>(this, "lblName", "Default MOD");
    lblName->setGeometry(twips(1440, 480, 2535, 375));
    lblName->setFont(big);
    comRight = make<QPushButton>(this, "comRight", ">>");
    comRight->setGeometry(twips(4080, 480, 495, 375));
    comLoad = make<QPushButton>(this, "comLoad", "Run MOD");
    comLoad->setGeometry(twips(120, 960, 4455, 375));
    comExit = make<QPushButton>(this, "comExit", "Exit");
    comExit->setGeometry(twips(120, 1320, 4455, 375));

    on(comLeft, [this] { step(SelectorPrevious); });
    on(comRight, [this] { step(SelectorNext); });
    on(comLoad, [this] {
        RunGuarded(engine_, [this] { SelectorRun(engine_); });
        emit ran();
    });
    on(comExit, [this] { engine_.sv.windows.endProgram(0); });
    on(comIndex, [this] { SelectorOpenIndex(engine_); });
}

void FrmMod::step(void (*handler)(Engine&))
{
    RunGuarded(engine_, [this, handler] { handler(engine_); });
    sync();
    comLoad->setFocus();
}

void FrmMod::sync()
{
    const Selector& s = engine_.selector;
    lblName->setText(qs(s.name));
    lblNum->setText(qs(s.number));
    imgIcon->setPixmap(pixmapOf(s.icon));
    comLeft->setEnabled(s.leftEnabled);
    comRight->setEnabled(s.rightEnabled);
}

} // namespace zb
