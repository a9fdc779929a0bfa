#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "present/layout.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_behind.h"
#include "ui/frm_mod.h"
#include "ui/frm_options.h"
#include "ui/frm_play.h"
#include "ui/widgets.h"

namespace zb {
namespace {

using test::AppRig;
using test::control;

// The bundled MOD, run from the selector as a player would.
struct Running : AppRig {
    explicit Running(QSize screen = QSize(1024, 768)) : AppRig(ZIMBROOL_MODS, "0", "Zorbleflux")
    {
        app->engine().play.layout.screenWidth = screen.width() * kTwipsPerPixel;
        app->engine().play.layout.screenHeight = screen.height() * kTwipsPerPixel;
        QTest::mouseClick(app->selector().comLoad, Qt::LeftButton);
    }
    FrmPlay& w() { return app->playWindow(); }
    Engine& e() { return app->engine(); }
    // Checks the first enemy type and presses the start button.
    void start()
    {
        QTest::mouseClick(control<QRadioButton>(w(), "optCustomGame"), Qt::LeftButton);
        control<QListWidget>(w(), "lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(control<QPushButton>(w(), "cmdStart"), Qt::LeftButton);
    }
};

TEST(PlayWindow, ShowsTheLoadedModsCaptionsAndLists)
{
    Running r;
    FrmPlay& w = r.w();
    const Engine& e = r.e();
    ASSERT_TRUE(r.ended.empty()) << (r.dialogs.messages.empty() ? "" : r.dialogs.messages[0].text);
    EXPECT_FALSE(r.app->selector().isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(r.stored("Mods", "LastMod"), "0");
    EXPECT_EQ(w.windowTitle(), "Zorbleflux");
    EXPECT_EQ(w.lblModName1->text(), "Zorbleflux");
    EXPECT_EQ(w.lblWeaponListCaption->text().toStdString(), e.iface.spellListCaption);
    auto* start = control<QPushButton>(w, "cmdStart");
    EXPECT_EQ(start->text().toStdString(), e.iface.startCaption);
    EXPECT_EQ(control<QLabel>(w, "lblSetHealthCaption")->text().toStdString(),
              e.iface.setHealthCaption);

    ASSERT_GT(w.lstWeapons->count(), 0);
    EXPECT_EQ(w.lstWeapons->count(), e.spellsAvailable);
    EXPECT_EQ(w.lstWeapons->item(0)->text().toStdString(), e.lstWeapons.items[0]);
    EXPECT_TRUE(w.lstWeapons->item(0)->isSelected());
    EXPECT_FALSE(w.imgMagic->pixmap().isNull()) << "the first spell's picture beside the mana bar";
    EXPECT_FALSE(w.imgHealth->pixmap().isNull());

    const QListWidget* types = control<QListWidget>(w, "lstWumkinTypes");
    ASSERT_EQ(types->count(), e.enemyTypeMax + 1);
    for (int i = 0; i < types->count(); ++i) {
        EXPECT_EQ(types->item(i)->text().toStdString(), e.enemyTypes[i].name);
        EXPECT_EQ(types->item(i)->checkState(), Qt::Unchecked);
    }
    // Armour is read after the meters are filled, so it shows 0 until the first game.
    EXPECT_EQ(w.lblHealth2->text(), "Armor: 0x [500 / 500]");
    EXPECT_EQ(w.lblMagic2->text().toStdString(), e.manaMeter.text);
    EXPECT_TRUE(control<QWidget>(w, "picStart")->isVisible());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(w.cmdPause->isEnabled());
    EXPECT_FALSE(w.timPlay->isActive());
}

// Every control placed on the window lies inside the area below the menu bar: none is cut.
void expectNothingCut(FrmPlay& w, const Engine& e)
{
    const QRect client(QPoint(0, 0), w.centralWidget()->size());
    for (const ControlPlace& c : e.play.layout.controls) {
        if (!c.container.empty())
            continue;
        const QWidget* control = w.centralWidget()->findChild<QWidget*>(QString::fromStdString(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_TRUE(client.contains(control->geometry())) << c.name;
    }
}

TEST(PlayWindow, OnAn800x600ScreenEverythingShrinksButTheFonts)
{
    Running r(QSize(800, 600));
    FrmPlay& w = r.w();
    const Engine& e = r.e();
    // The whole window, frame and menu bar included, takes the screen; the layout scales to
    // the area left for the controls.
    EXPECT_EQ(w.frameGeometry().size(), QSize(800, 600));
    EXPECT_EQ(w.centralWidget()->size() * kTwipsPerPixel, QSize(e.formWidth, e.formHeight));
    EXPECT_LT(e.formHeight, 9000);
    expectNothingCut(w, e);
    EXPECT_LT(e.fieldWidth(), 697);
    EXPECT_LT(e.fieldHeight(), 393);
    EXPECT_EQ(w.picFore->size(), QSize(e.fieldWidth(), e.fieldHeight()));
    EXPECT_EQ(w.picBack->size(), QSize(e.fieldWidth(), e.fieldHeight()));
    EXPECT_LT(w.cmdPause->width(), 1935 / 15);
    EXPECT_EQ(w.lblModName1->font().pointSizeF(), 24);
    EXPECT_EQ(w.cmdPause->font().pointSizeF(), 8.25);
}

TEST(PlayWindow, OnALargeScreenTheDesignSizeStays)
{
    Running r(QSize(1024, 768));
    EXPECT_EQ(r.w().centralWidget()->size(), QSize(902, 609));
    EXPECT_EQ(r.e().formWidth, kFormDesignWidth);
    EXPECT_EQ(r.e().formHeight, kFormDesignHeight);
    expectNothingCut(r.w(), r.e());
    EXPECT_EQ(r.w().picFore->size(), QSize(697, 393));
    EXPECT_EQ(r.w().cmdPause->geometry(), QRect(16, 416, 129, 25));
}

TEST(PlayWindow, StartPauseKeysAndStopThroughTheWidgets)
{
    Running r;
    FrmPlay& w = r.w();
    Engine& e = r.e();
    r.start();
    ASSERT_TRUE(r.ended.empty());
    EXPECT_TRUE(e.game.running);
    EXPECT_TRUE(w.timPlay->isActive());
    EXPECT_EQ(w.timPlay->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(control<QWidget>(w, "picStart")->isVisible());
    EXPECT_TRUE(w.picFore->isVisible());
    EXPECT_TRUE(w.cmdPause->isEnabled());
    EXPECT_FALSE(w.mnuScores->isEnabled());
    EXPECT_TRUE(w.picKey->hasFocus() || QApplication::focusWidget() == nullptr);

    // Holding the left key moves the wizard on the frames the timer runs.
    const int32_t x0 = e.wizard.x;
    QTest::keyPress(w.picKey, Qt::Key_Left);
    EXPECT_TRUE(e.game.movingLeft);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.wizard.x < x0; }, 2000)) << "the wizard did not move";
    QTest::keyRelease(w.picKey, Qt::Key_Left);
    EXPECT_FALSE(e.game.movingLeft);

    QTest::mouseClick(w.cmdPause, Qt::LeftButton);
    EXPECT_FALSE(w.timPlay->isActive());
    EXPECT_EQ(w.cmdPause->text(), "Unpause game");
    QTest::keyClick(w.picKey, Qt::Key_Pause);
    EXPECT_TRUE(w.timPlay->isActive());
    EXPECT_EQ(w.cmdPause->text(), "Pause game");

    QTest::mouseClick(w.cmdStop, Qt::LeftButton);
    EXPECT_FALSE(e.game.running);
    EXPECT_FALSE(w.timPlay->isActive());
    EXPECT_TRUE(w.picEnding->isVisible());
    EXPECT_TRUE(w.picNew->isVisible());
    EXPECT_FALSE(w.cmdStop->isEnabled());
    QTest::mouseClick(w.comNew, Qt::LeftButton);
    EXPECT_TRUE(control<QWidget>(w, "picStart")->isVisible());
    EXPECT_TRUE(w.mnuScores->isEnabled());
}

TEST(PlayWindow, LoadModDuringAGamePausesItFirst)
{
    Running r;
    r.start();
    ASSERT_TRUE(r.w().timPlay->isActive());
    r.w().mnuMod->trigger();
    EXPECT_FALSE(r.w().timPlay->isActive());
    EXPECT_FALSE(r.e().timPlay.enabled);
    EXPECT_FALSE(r.w().isVisible());
    EXPECT_TRUE(r.app->selector().isVisible());
}

TEST(PlayWindow, QuitSavesTheScoresAndEnds)
{
    Running r;
    r.e().highScores[0] = {4242, "Quitter", false};
    r.w().mnuQuit->trigger();
    EXPECT_EQ(r.ended, std::vector<int>{0});
    EXPECT_EQ(r.stored("Zorbleflux-Score0", "Final"), "4242");
    EXPECT_EQ(r.stored("Zorbleflux-Score0", "Player"), "Quitter");
}

TEST(OptionsWindow, KeyCaptureDisablesTheButtonsUntilAKeyIsReleased)
{
    Running r;
    FrmOptions& o = r.app->optionsDialog();
    r.w().mnuGen->trigger();
    ASSERT_TRUE(o.isVisible());
    EXPECT_TRUE(o.optModeKey->isChecked());
    EXPECT_TRUE(o.cmdOK->isEnabled());

    QTest::mouseClick(o.optLeft, Qt::LeftButton);
    EXPECT_TRUE(o.optLeft->isChecked());
    EXPECT_FALSE(o.optModeKey->isChecked()) << "one group of seven";
    EXPECT_EQ(o.lblKey->text(), "...Now press the key you wish to use.");
    for (QPushButton* b : {o.cmdOK, o.cmdApply, o.cmdCancel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    QTest::keyPress(o.picKey, Qt::Key_A);
    EXPECT_FALSE(o.cmdOK->isEnabled()) << "the release captures, not the press";
    QTest::keyRelease(o.picKey, Qt::Key_A);
    EXPECT_EQ(r.e().keys.editLeft, 65);
    EXPECT_EQ(o.lblKey->text(), "Select an option above...");
    EXPECT_FALSE(o.optLeft->isChecked());
    for (QPushButton* b : {o.cmdOK, o.cmdApply, o.cmdCancel})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    QTest::mouseClick(o.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(r.e().keys.keyLeft, 65);
    EXPECT_EQ(r.stored("Zorbleflux-Options", "KeyLeft"), "65");
}

TEST(SpriteWindow, TheLastCheatCodeShowsItAndClosingOnlyHidesIt)
{
    Running r;
    auto* cheat = control<QLineEdit>(r.w(), "txtCheat");
    cheat->setText("XYZ789demo: Q-MODE");
    QWidget& behind = r.app->spriteWindow();
    EXPECT_TRUE(behind.isVisible());
    EXPECT_EQ(behind.windowTitle(), "Behind");
    EXPECT_EQ(cheat->text(), "");
    EXPECT_FALSE(r.e().cheats.cheated);
    behind.close();
    EXPECT_FALSE(behind.isVisible());
    EXPECT_FALSE(r.e().sprites.picWiz.empty());
}

} // namespace
} // namespace zb
