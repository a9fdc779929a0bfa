#include "ui/frm_mod.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "shell/catalogue.h"
#include "core/engine.h"
#include "shell/guard.h"
#include "ui/ui_util.h"

namespace zb {

FrmMod::FrmMod(Engine& engine) : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), engine_(engine)
{
    setObjectName("frmMod");
    setWindowTitle("Zimbrool MOD Selector");
    setFixedSize(4650 / 15, 1785 / 15);

    QFont big = font();
    big.setPointSize(12);

    Label1 = place<QLabel>(this, "Label1", "Select a mod from the list below:", twips(120, 120, 4455, 255));
    comIndex = place<QPushButton>(this, "comIndex", "MOD Index File...", twips(3120, 120, 1455, 255));
    comLeft = place<QPushButton>(this, "comLeft", "<<", twips(120, 480, 495, 375));
    lblNum = place<QLabel>(this, "lblNum", "1", twips(600, 480, 375, 375));
    lblNum->setAlignment(Qt::AlignCenter);
    lblNum->setFont(big);
    imgIcon = place<QLabel>(this, "imgIcon", "", twips(960, 480, 375, 375));
    imgIcon->setScaledContents(true);
    lblName = place<QLabel>(this, "lblName", "Default MOD", twips(1440, 480, 2535, 375));
    lblName->setFont(big);
    comRight = place<QPushButton>(this, "comRight", ">>", twips(4080, 480, 495, 375));
    comLoad = place<QPushButton>(this, "comLoad", "Run MOD", twips(120, 960, 4455, 375));
    comExit = place<QPushButton>(this, "comExit", "Exit", twips(120, 1320, 4455, 375));

    connect(comLeft, &QPushButton::clicked, this, [this] {
        RunGuarded(engine_, [this] { SelectorPrevious(engine_); });
        sync();
        comLoad->setFocus();
    });
    connect(comRight, &QPushButton::clicked, this, [this] {
        RunGuarded(engine_, [this] { SelectorNext(engine_); });
        sync();
        comLoad->setFocus();
    });
    connect(comLoad, &QPushButton::clicked, this, [this] {
        RunGuarded(engine_, [this] { SelectorRun(engine_); });
        if (afterRun)
            afterRun();
    });
    connect(comExit, &QPushButton::clicked, this, [this] { engine_.sv.windows.endProgram(0); });
    connect(comIndex, &QPushButton::clicked, this, [this] { SelectorOpenIndex(engine_); });
}

void FrmMod::sync()
{
    const Selector& s = engine_.selector;
    lblName->setText(qs(s.name));
    lblNum->setText(qs(s.number));
    imgIcon->setPixmap(s.icon.empty() ? QPixmap() : QPixmap::fromImage(viewOf(s.icon).copy()));
    comLeft->setEnabled(s.leftEnabled);
    comRight->setEnabled(s.rightEnabled);
}

} // namespace zb
