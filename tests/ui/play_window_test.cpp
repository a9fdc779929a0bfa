// The play window as a player drives it: its controls at every size, the menus, the options
// dialog, the end panel, score replays and watching a replay.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "play/game.h"
#include "play/level_end.h"
#include "play/meters.h"
#include "play/pad.h"
#include "play/scores.h"
#include "play/spell_list.h"
#include "present/layout.h"
#include "shell/replay_file.h"
#include "shell/replay_verify.h"
#include "shell/replays.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_behind.h"
#include "ui/frm_mod.h"
#include "ui/frm_options.h"
#include "ui/frm_play.h"
#include "ui/status_dump.h"
#include "ui/widgets.h"

namespace zb {
namespace {

using test::AppRig;
using test::control;

// The bundled MOD, run from the selector as a player would.
struct Running : AppRig {
    // Loads the MOD by pressing the selector's own load button. The screen size goes into the
    // engine's layout in twips before that click, because the tests measure the fitted window
    // straight after construction with no further call. Nothing is asserted here: a load that
    // fails shows up in `ended` or in the recorded dialog messages, which the first test checks.
    explicit Running(QSize screen = QSize(1024, 768)) : AppRig(ZIMBROOL_MODS, "0")
    {
        app->engine().play.layout.screenWidth = screen.width() * kTwipsPerPixel;
        app->engine().play.layout.screenHeight = screen.height() * kTwipsPerPixel;
        QTest::mouseClick(control<QPushButton>(app->selector(), "comLoad"), Qt::LeftButton);
    }
    FrmPlay& w() { return app->playWindow(); }
    Engine& e() { return app->engine(); }
    // A control of the play window.
    template <typename T>
    T* play(const char* name)
    {
        // Finds a control by its object name under the play window only. The options dialog has a
        // "picKey" of its own, so its controls must be looked up with control<T>(dialog, name);
        // mixing the two would test the wrong box.
        return control<T>(w(), name);
    }
    // Checks the first enemy type and presses the start button.
    void start()
    {
        // The order matters: the first test shows the start button disabled while no enemy type is
        // checked, and Qt ignores a click on a disabled button. Types checked earlier stay
        // checked, so a test that ticked item 2 beforehand starts with items 0 and 2. Nothing here
        // checks that the game started, so callers that rely on it assert `game.running`.
        QTest::mouseClick(play<QRadioButton>("optCustomGame"), Qt::LeftButton);
        play<QListWidget>("lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(play<QPushButton>("cmdStart"), Qt::LeftButton);
    }
};

// Looks at the window straight after loading, before any game. Most texts are compared with the
// engine's own values, so the widgets are tested as a mirror of the model; the literals are the
// MOD's name, the stored index and the armour line.
TEST(PlayWindow, ShowsTheLoadedModsCaptionsAndLists)
{
    Running r;
    FrmPlay& w = r.w();
    const Engine& e = r.e();
    // `ended` collects the program's exit codes, so it must still be empty after a load that
    // worked. The message is streamed only on failure and guards against an empty list, so a
    // failing load prints what the player would have been told.
    ASSERT_TRUE(r.ended.empty()) << (r.dialogs.messages.empty() ? "" : r.dialogs.messages[0].text);
    EXPECT_FALSE(r.app->selector().isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(r.app->dialogParent(), &w) << "modal boxes open over the window in use";
    EXPECT_EQ(r.stored("Mods", "LastMod"), "0");
    EXPECT_EQ(w.windowTitle(), "Zorbleflux");
    EXPECT_EQ(r.play<QLabel>("lblModName1")->text(), "Zorbleflux");
    EXPECT_EQ(r.play<QLabel>("lblWeaponListCaption")->text().toStdString(),
              e.iface.spellListCaption);
    auto* start = r.play<QPushButton>("cmdStart");
    EXPECT_EQ(start->text().toStdString(), e.iface.startCaption);
    EXPECT_EQ(r.play<QLabel>("lblSetHealthCaption")->text().toStdString(),
              e.iface.setHealthCaption);

    const QListWidget* spells = r.play<QListWidget>("lstWeapons");
    // This has to be an ASSERT: QListWidget::item(0) returns null for an empty list, and the lines
    // below dereference it.
    ASSERT_GT(spells->count(), 0);
    EXPECT_EQ(spells->count(), e.spellsAvailable);
    EXPECT_EQ(spells->item(0)->text().toStdString(), e.lstWeapons.items[0]);
    EXPECT_TRUE(spells->item(0)->isSelected());
    EXPECT_FALSE(r.play<QLabel>("imgMagic")->pixmap().isNull())
        << "the first spell's picture beside the mana bar";
    EXPECT_FALSE(r.play<QLabel>("imgHealth")->pixmap().isNull());

    const QListWidget* types = r.play<QListWidget>("lstWumkinTypes");
    // `enemyTypeMax` is the highest index, not the number of types: with a maximum of 4 the types
    // are 0 to 4 and the list needs 5 rows. The ASSERT also keeps the loop from reading past
    // `enemyTypes`.
    ASSERT_EQ(types->count(), e.enemyTypeMax + 1);
    for (int i = 0; i < types->count(); ++i) {
        EXPECT_EQ(types->item(i)->text().toStdString(), e.enemyTypes[i].name);
        EXPECT_EQ(types->item(i)->checkState(), Qt::Unchecked);
    }
    // Armour is read after the meters are filled, so it shows 0 until the first game.
    EXPECT_EQ(r.play<QLabel>("lblHealth2")->text(), "Armor: 0x [500 / 500]");
    EXPECT_EQ(r.play<QLabel>("lblMagic2")->text().toStdString(), e.manaMeter.text);
    EXPECT_TRUE(r.play<QWidget>("picStart")->isVisible());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(r.play<QPushButton>("cmdPause")->isEnabled());
    EXPECT_FALSE(r.play<QTimer>("timPlay")->isActive());
}

// Every control placed on the window lies inside the area below the menu bar: none is cut.
void expectNothingCut(FrmPlay& w, const Engine& e)
{
    // The central widget's size leaves out the frame and the menu bar. The rectangle starts at (0,
    // 0) because the geometry of a direct child is given in its parent's coordinates.
    const QRect client(QPoint(0, 0), w.centralWidget()->size());
    for (const ControlPlace& c : e.play.layout.controls) {
        // A control inside a container has its geometry relative to that container, so comparing
        // it with the window's area would mean nothing. Only the controls placed directly on the
        // window are measured.
        if (!c.container.empty())
            continue;
        const QWidget* placed = control<QWidget>(w, c.name.c_str());
        // An EXPECT rather than an ASSERT, so that one run names every control that sticks out
        // instead of stopping at the first.
        EXPECT_TRUE(client.contains(placed->geometry())) << c.name;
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
    // The engine keeps the form's size in twips and Qt in pixels. Multiplying the pixel side makes
    // this an exact comparison; dividing the twips could hide a remainder and let the window and
    // the engine drift apart by less than a pixel.
    EXPECT_EQ(w.centralWidget()->size() * kTwipsPerPixel, QSize(e.formWidth, e.formHeight));
    EXPECT_LT(e.formHeight, 9000);
    expectNothingCut(w, e);
    // 697 by 393 is the field at its design size, as the large-screen test below finds it. Here
    // both sides must be smaller, which shows that the field shrank along with the window.
    EXPECT_LT(e.fieldWidth(), 697);
    EXPECT_LT(e.fieldHeight(), 393);
    EXPECT_EQ(r.play<QWidget>("picFore")->size(), QSize(e.fieldWidth(), e.fieldHeight()));
    EXPECT_EQ(r.play<QWidget>("picBack")->size(), QSize(e.fieldWidth(), e.fieldHeight()));
    const QPushButton* pause = r.play<QPushButton>("cmdPause");
    // 1935 / 15 is 129 pixels, the button's design width that the next test expects unscaled. The
    // two fonts checked afterwards keep their sizes; 24 and 8.25 are exact in binary, so comparing
    // them with EXPECT_EQ is sound.
    EXPECT_LT(pause->width(), 1935 / 15);
    EXPECT_EQ(r.play<QLabel>("lblModName1")->font().pointSizeF(), 24);
    EXPECT_EQ(pause->font().pointSizeF(), 8.25);
}

TEST(PlayWindow, OnALargeScreenTheDesignSizeStays)
{
    Running r(QSize(1024, 768));
    // The design area of 902 by 609 fits a 1024 by 768 screen with 122 pixels to spare in width.
    // The spare room must stay unused: the layout shrinks when it has to, but does not grow just
    // because the screen is larger.
    EXPECT_EQ(r.w().centralWidget()->size(), QSize(902, 609));
    EXPECT_EQ(r.e().formWidth, kFormDesignWidth);
    EXPECT_EQ(r.e().formHeight, kFormDesignHeight);
    expectNothingCut(r.w(), r.e());
    EXPECT_EQ(r.play<QWidget>("picFore")->size(), QSize(697, 393));
    EXPECT_EQ(r.play<QPushButton>("cmdPause")->geometry(), QRect(16, 416, 129, 25));
}

TEST(OptionsWindow, AZoomTheScreenCannotHoldSaysWhatItIsShownAt)
{
    Running r(QSize(1920, 1080));
    control<QAction>(r.w(), "mnuGen")->trigger();
    auto* zoom = control<QComboBox>(r.app->optionsDialog(), "cboZoom");
    const WindowLayout& l = r.e().play.layout;
    // Works out the largest zoom whose height still fits, with the window's decoration taken off
    // the screen first. The unit cancels in the division. With a decoration of 60 pixels and a
    // client height of 609, for example, 100 * (1080 - 60) / 609 = 167.5, shown as 167. Only the
    // height is used: 1080 / 609 is about 1.77 while 1920 / 902 is about 2.13, so the height is
    // the tighter side.
    const int fits = qRound(100.0 * (l.screenHeight - l.decorationHeight) / l.clientHeight);
    // The table below expects the note on the 200 % and 300 % entries but not on 150 %, so it
    // holds only while the fitting zoom is under 200 and not under 150.
    ASSERT_LT(fits, 200);
    const std::pair<const char*, QString> shown[] = {
        {"Fit to screen", "Fit to screen"},
        {"100 %", "100 %"},
        {"150 %", "150 %"},
        {"200 %", QString("200 % (%1 % fits)").arg(fits)},
        {"300 %", QString("300 % (%1 % fits)").arg(fits)}};
    // The loop runs to the combo box's own count and indexes `shown` with it, so a sixth entry
    // would read past the array. The ASSERT stops that.
    ASSERT_EQ(zoom->count(), 5);
    for (int i = 0; i < zoom->count(); ++i)
        EXPECT_EQ(zoom->itemText(i), shown[i].second) << shown[i].first;
}

TEST(PlayWindow, StartPauseKeysAndStopThroughTheWidgets)
{
    Running r;
    Engine& e = r.e();
    auto* timer = r.play<QTimer>("timPlay");
    auto* keys = r.play<KeyBox>("picKey");
    auto* pause = r.play<QPushButton>("cmdPause");
    auto* stop = r.play<QPushButton>("cmdStop");
    auto* scores = r.play<QAction>("mnuScores");
    r.start();
    ASSERT_TRUE(r.ended.empty());
    EXPECT_TRUE(e.game.running);
    EXPECT_TRUE(timer->isActive());
    // Qt's default coarse timers may fire up to about 5 % early or late, which would make the
    // frames uneven. The frame timer therefore has to ask for the precise type.
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(r.play<QWidget>("picStart")->isVisible());
    EXPECT_TRUE(r.play<QWidget>("picFore")->isVisible());
    EXPECT_TRUE(pause->isEnabled());
    EXPECT_FALSE(scores->isEnabled());
    // No widget has the application's focus while the window is not active, which depends on the
    // platform the tests run on. The second half accepts that case; otherwise the keys must be
    // with the key box.
    EXPECT_TRUE(keys->hasFocus() || QApplication::focusWidget() == nullptr);

    // Holding the left key moves the wizard on the frames the timer runs.
    const int32_t x0 = e.wizard.x;
    // QTest delivers the event straight to the widget before returning, so the flag can be read on
    // the next line. The movement itself needs frames, and frames need the event loop, which the
    // wait below runs for up to two seconds.
    QTest::keyPress(keys, Qt::Key_Left);
    EXPECT_TRUE(e.game.movingLeft);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.wizard.x < x0; }, 2000))
        << "the wizard did not move";
    QTest::keyRelease(keys, Qt::Key_Left);
    EXPECT_FALSE(e.game.movingLeft);

    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(pause->text(), "Unpause game");
    // Paused with the button and resumed with the key: both must work on the same state, so the
    // button's text has to follow a key press it did not receive.
    QTest::keyClick(keys, Qt::Key_Pause);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(pause->text(), "Pause game");

    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(e.game.running);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(r.play<QWidget>("picEnding")->isVisible());
    EXPECT_TRUE(r.play<QWidget>("picNew")->isVisible());
    EXPECT_FALSE(stop->isEnabled());
    // Stopping leads to the end panel, not to the start panel. The High Scores menu item, switched
    // off when the game began, is expected back only after this step.
    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    EXPECT_TRUE(r.play<QWidget>("picStart")->isVisible());
    EXPECT_TRUE(scores->isEnabled());
}

// The window mirrors what changed only: the spell list when its items change, the start
// panel while it shows. Neither may fall behind its model.
TEST(PlayWindow, ListsAndTheHiddenStartPanelCatchUpWithTheirModels)
{
    Running r;
    Engine& e = r.e();
    r.start();
    ASSERT_TRUE(e.game.running);
    auto* spells = r.play<QListWidget>("lstWeapons");
    // The list is about to be cut to a single spell. If it began with one, the count would match
    // even in a window that had not refreshed.
    ASSERT_GT(spells->count(), 1);
    e.spellsAvailable = 1;
    // The model is rebuilt first and then mirrored: RefreshSpellList fills `lstWeapons.items`, and
    // sync() carries them to the widget. The test changes the engine behind the window's back, so
    // it has to call sync() itself.
    RefreshSpellList(e);
    r.w().sync();
    ASSERT_EQ(spells->count(), 1);
    EXPECT_EQ(spells->item(0)->text().toStdString(), e.lstWeapons.items[0]);

    // The text changes while the start panel is hidden, and this sync() runs in that state.
    // Nothing changes it again before the panel returns, so the panel has to catch up on being
    // shown; waiting for another change in the model would leave the old text.
    e.setup.cheatText = "typed while the panel was hidden";
    r.w().sync();
    QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    ASSERT_TRUE(r.play<QWidget>("picStart")->isVisible());
    EXPECT_EQ(r.play<QLineEdit>("txtCheat")->text(), "typed while the panel was hidden");
}

TEST(PlayWindow, LoadModDuringAGameAsksThenLeavesIt)
{
    Running r;
    r.start();
    auto* timer = r.play<QTimer>("timPlay");
    ASSERT_TRUE(timer->isActive());
    // One answer is queued and it is "no", so the first request is cancelled. The second trigger
    // finds the queue empty, and the test relies on the rig then agreeing.
    r.dialogs.confirmAnswers = {false};
    r.play<QAction>("mnuMod")->trigger();
    EXPECT_TRUE(timer->isActive()) << "cancelled: the game goes on";
    EXPECT_TRUE(r.w().isVisible());

    r.play<QAction>("mnuMod")->trigger();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(r.e().game.running);
    EXPECT_FALSE(r.play<QPushButton>("cmdStop")->isEnabled());
    // The engine's own timer flag and the Qt timer are two separate states, and both must be off.
    // They have to agree after the game is left, since the window mirrors the engine.
    EXPECT_FALSE(r.e().timPlay.enabled);
    EXPECT_FALSE(r.w().isVisible());
    EXPECT_TRUE(r.app->selector().isVisible());
    EXPECT_EQ(r.app->dialogParent(), &r.app->selector());
}

TEST(PlayWindow, QuitSavesTheScoresAndEnds)
{
    Running r;
    // The entry is put straight into the engine's table without a game being played, so it can
    // reach the settings only through the saving done on quitting. Row 0 is stored under the
    // section ending in "Score0".
    r.e().highScores[0] = {4242, "Quitter", false};
    r.play<QAction>("mnuQuit")->trigger();
    EXPECT_EQ(r.ended, std::vector<int>{0});
    EXPECT_EQ(r.stored("Zorbleflux-Score0", "Final"), "4242");
    EXPECT_EQ(r.stored("Zorbleflux-Score0", "Player"), "Quitter");
}

// Each editor item opens its own file of the MOD (by its whole path, whatever the working
// folder), or the catalogue, in the user's editor.
TEST(PlayWindow, EachEditorItemOpensItsOwnFile)
{
    // The macro and the literal after it are joined at compile time into one path. The catalogue
    // is the odd one out: index.txt lies beside the MOD folders, not inside one.
    const std::pair<const char*, std::string> items[] = {
        {"mnuEditGame", ZIMBROOL_MODS "/Zorbleflux/data/game.txt"},
        {"mnuEditWumkin", ZIMBROOL_MODS "/Zorbleflux/data/enemy.txt"},
        {"mnuEditWumWeapon", ZIMBROOL_MODS "/Zorbleflux/data/enmweapon.txt"},
        {"mnuEditMoney", ZIMBROOL_MODS "/Zorbleflux/data/money.txt"},
        {"mnuEditMusic", ZIMBROOL_MODS "/Zorbleflux/data/music.txt"},
        {"mnuEditWizard", ZIMBROOL_MODS "/Zorbleflux/data/wizard.txt"},
        {"mnuEditWizWeapon", ZIMBROOL_MODS "/Zorbleflux/data/wizweapon.txt"},
        {"mnuIFace", ZIMBROOL_MODS "/Zorbleflux/iface.txt"},
        {"mnuIndex", ZIMBROOL_MODS "/index.txt"},
    };
    Running r;
    for (const auto& [name, file] : items) {
        // Cleared before each item, and the whole vector is compared afterwards. That catches an
        // item that opens nothing, the wrong file, or more than one file.
        r.launcher.editor.clear();
        r.play<QAction>(name)->trigger();
        EXPECT_EQ(r.launcher.editor, std::vector<std::string>{file}) << name;
    }
}

TEST(OptionsWindow, KeyCaptureDisablesTheButtonsUntilAKeyIsReleased)
{
    Running r;
    FrmOptions& o = r.app->optionsDialog();
    auto option = [&](const char* name) { return control<QRadioButton>(o, name); };
    auto* key = control<QLabel>(o, "lblKey");
    auto* ok = control<QPushButton>(o, "cmdOK");
    const QPushButton* buttons[] = {ok, control<QPushButton>(o, "cmdApply"),
                                    control<QPushButton>(o, "cmdCancel")};
    r.play<QAction>("mnuGen")->trigger();
    ASSERT_TRUE(o.isVisible());
    EXPECT_TRUE(option("optModeKey")->isChecked());
    EXPECT_TRUE(ok->isEnabled());

    auto* leftKey = control<QLabel>(o, "lblKeyLeft");
    EXPECT_EQ(leftKey->text(), "Left arrow") << "the key bound now, beside its action";
    EXPECT_EQ(control<QLabel>(o, "lblKeyFire")->text(), "Space");
    EXPECT_EQ(control<QLabel>(o, "lblKeyShield")->text(), "Ctrl");

    // Radio buttons under one parent exclude one another in Qt, so the action buttons and the
    // control-mode buttons need separate groups. Picking "Left" must not clear the chosen control
    // mode, which the next lines check both before and after the capture.
    QTest::mouseClick(option("optLeft"), Qt::LeftButton);
    EXPECT_TRUE(option("optLeft")->isChecked());
    EXPECT_TRUE(option("optModeKey")->isChecked()) << "the control mode stays in sight";
    EXPECT_FALSE(option("optModeMouse")->isChecked());
    EXPECT_EQ(key->text(), "...Now press the key you wish to use.");
    for (const QPushButton* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    auto* keyBox = control<KeyCapture>(o, "picKey");
    // Press and release are sent separately here because the capture happens on the release.
    // Between the two the buttons must still be off, or the dialog could be closed with the
    // capture half done.
    QTest::keyPress(keyBox, Qt::Key_A);
    EXPECT_FALSE(ok->isEnabled()) << "the release captures, not the press";
    QTest::keyRelease(keyBox, Qt::Key_A);
    // 65 is the code of the letter A. It first goes into `keysEdit`, the dialog's working copy;
    // the game's own `keys` is checked only after OK. That separation is what lets Cancel drop a
    // captured key.
    EXPECT_EQ(r.e().options.keysEdit.keyLeft, 65);
    EXPECT_EQ(leftKey->text(), "A");
    EXPECT_TRUE(option("optModeKey")->isChecked());
    EXPECT_EQ(key->text(), "Select an option above...");
    EXPECT_FALSE(option("optLeft")->isChecked());
    for (const QPushButton* b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(r.e().keys.keyLeft, 65);
    EXPECT_EQ(r.stored("Zorbleflux-Options", "KeyLeft"), "65");
}

// The key-capture box is a control of its own: its prompt alone, no logo over it.
TEST(OptionsWindow, TheKeyCaptureBoxShowsItsPromptAlone)
{
    Running r;
    FrmOptions& o = r.app->optionsDialog();
    r.play<QAction>("mnuGen")->trigger();
    auto* box = control<QWidget>(o, "picKey");
    // findChildren searches all levels below the box, so comparing the whole list proves that the
    // prompt is the only label in it, not merely that it is present.
    EXPECT_EQ(box->findChildren<QLabel*>(), QList<QLabel*>{control<QLabel>(o, "lblKey")});
    EXPECT_NE(r.play<QWidget>("picKey")->findChild<QLabel*>("Label8"), nullptr)
        << "the main window's key box keeps the logo";
}

// Escape on the dialog is its Cancel: the changes made in it are dropped.
TEST(OptionsWindow, EscapeCancelsTheDialog)
{
    Running r;
    FrmOptions& o = r.app->optionsDialog();
    r.play<QAction>("mnuGen")->trigger();
    ASSERT_TRUE(o.isVisible());
    auto* music = control<QCheckBox>(o, "chkMusic");
    const bool before = r.e().game.playMusic;
    music->click();
    // The key goes to the checkbox that was just clicked, not to the dialog. The checkbox has no
    // use for Escape, so the dialog must still get it from a control inside.
    QTest::keyClick(music, Qt::Key_Escape);
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(r.e().game.playMusic, before);
    r.play<QAction>("mnuGen")->trigger();
    // The widget still exists after the dialog hides, with the dropped click in it. Opening the
    // dialog again has to reload the box from the game; otherwise the cancelled change would come
    // back on the screen.
    EXPECT_EQ(music->isChecked(), before) << "shown again as it was";
}

TEST(OptionsWindow, ASharedKeyIsMarkedEscapeCancelsAndNoGameStartsUnderneath)
{
    Running r;
    FrmOptions& o = r.app->optionsDialog();
    auto option = [&](const char* name) { return control<QRadioButton>(o, name); };
    auto* keyBox = control<KeyCapture>(o, "picKey");
    auto* ok = control<QPushButton>(o, "cmdOK");
    auto* apply = control<QPushButton>(o, "cmdApply");
    auto* fireKey = control<QLabel>(o, "lblKeyFire");
    auto* leftKey = control<QLabel>(o, "lblKeyLeft");
    // The normal text colour is noted before any key is shared, so that the end of the test can
    // tell that the red mark was taken off without assuming which colour the palette uses.
    const QColor plain = fireKey->palette().color(QPalette::WindowText);
    r.play<QAction>("mnuGen")->trigger();
    EXPECT_EQ(control<QLabel>(o, "lblKeyPause")->text(), "Pause");
    EXPECT_EQ(control<QLabel>(o, "lblKeyStop")->text(), "-");

    // A game cannot start while the dialog waits.
    QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
    // A direct call rather than a click, so it works while the dialog is open. The check also
    // stays in place for the last step, where the same start button has to start the game once the
    // dialog is gone.
    r.play<QListWidget>("lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(r.play<QPushButton>("cmdStart"), Qt::LeftButton);
    EXPECT_FALSE(r.e().game.running);

    // Fire is given the left arrow while Left still holds it. Both labels turn red, since either
    // action could be the one to change.
    QTest::mouseClick(option("optFire"), Qt::LeftButton);
    QTest::keyClick(keyBox, Qt::Key_Left);
    EXPECT_EQ(fireKey->text(), "Left arrow");
    EXPECT_EQ(fireKey->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(leftKey->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(control<QLabel>(o, "lblKey")->text(), "Two actions share a key: give each its own.");
    // The dialog cannot be accepted or applied while two actions share a key, so an ambiguous set
    // never reaches the game. Cancel stays available because it keeps the keys in use before.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(control<QPushButton>(o, "cmdCancel")->isEnabled());

    QTest::mouseClick(option("optLeft"), Qt::LeftButton);
    // Escape has two meanings here. During a capture it ends only the capture, leaving the key as
    // it was, so the clash between Fire and Left is still there until A is captured below.
    QTest::keyClick(keyBox, Qt::Key_Escape);
    EXPECT_TRUE(o.isVisible()) << "Escape ends the capture, not the dialog";
    EXPECT_EQ(leftKey->text(), "Left arrow") << "Escape binds nothing";
    EXPECT_FALSE(option("optLeft")->isChecked());
    QTest::mouseClick(option("optLeft"), Qt::LeftButton);
    QTest::keyClick(keyBox, Qt::Key_A);
    EXPECT_EQ(fireKey->palette().color(QPalette::WindowText), plain);
    EXPECT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    // 37 is the Windows virtual-key code of the left arrow, not Qt's key value. The engine stores
    // that kind of code, which for letters such as A equals Qt's own.
    EXPECT_EQ(r.e().keys.keyFire, 37);
    QTest::mouseClick(r.play<QPushButton>("cmdStart"), Qt::LeftButton);
    EXPECT_TRUE(r.e().game.running);
}

// A player with only a controller answers the name box with it: A or Start takes the name
// shown, B keeps the one offered (the box's Cancel); the rest waits for the game.
TEST(PlayWindow, TheControllerAnswersTheNameBox)
{
    const struct {
        int32_t button;
        int answer;
    } cases[] = {{kPadSouth, QDialog::Accepted},
                 {kPadStart, QDialog::Accepted},
                 {kPadEast, QDialog::Rejected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Running r;
        int answer = -1;
        // Asked from inside a handler, as the end of a game asks.
        r.w().run([&](Engine&) {
            QInputDialog box(&r.w());
            box.setTextValue("Bo");
            // exec() blocks, so the controller's input has to be scheduled beforehand and arrives
            // inside the box's event loop. The box is given as the timers' context, so neither can
            // fire on it once it is destroyed.
            QTimer::singleShot(50, &box, [&] {
                // The stick event is queued ahead of the button. The box must take the button and
                // hold the stick back without losing it; at the end the value -30000 has become
                // the direction -1 in the game.
                r.pads.queued.push_back({PadEvent::StickX, 0, -30000});
                r.pads.click(c.button);
            });
            // A way out if the button does nothing: after three seconds the box ends with 99,
            // which is neither Accepted nor Rejected. The case then fails instead of hanging the
            // run.
            QTimer::singleShot(3000, &box, [&] { box.done(99); }); // no answer came
            answer = box.exec();
        });
        EXPECT_EQ(answer, c.answer);
        // The stick moved while the box was up: it reaches the game once the box is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.e().pad.stick == -1; }, 1000));
    }
}

// The pause plate and the end panel name the controller's buttons once it was used last, and
// the keys again once a key was pressed.
TEST(PlayWindow, ThePausePlateAndTheEndPanelNameTheControllersButtons)
{
    Running r;
    r.start();
    ASSERT_TRUE(r.e().game.running);
    auto* plate = r.play<QLabel>("lblPaused");
    // Controller input is taken up while the event loop runs, so each pad click is followed by a
    // wait. The QTest key presses below need none, because they are handled before the call
    // returns.
    r.pads.click(kPadStart); // bound to Pause
    ASSERT_TRUE(QTest::qWaitFor([&] { return plate->isVisible(); }, 2000));
    EXPECT_EQ(plate->text(), "PAUSED \u2014 press Start to continue");
    // The left arrow does not resume a paused game. It only tells the window that the keyboard was
    // used last, and the plate must change its wording while it stays up.
    QTest::keyClick(r.play<KeyBox>("picKey"), Qt::Key_Left);
    EXPECT_EQ(plate->text(), "PAUSED \u2014 press Pause to continue");

    r.pads.click(kPadStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plate->isVisible(); }, 2000));
    r.pads.click(4); // Back: Stop
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.e().game.running; }, 2000));
    auto* again = r.play<QPushButton>("comNew");
    EXPECT_EQ(again->text(), "Start New Game (A)");
    // Shift does not press a push button, so the panel stays, yet it counts as use of the
    // keyboard. That is enough to remove the controller's "(A)" from the caption.
    QTest::keyClick(again, Qt::Key_Shift);
    EXPECT_EQ(again->text(), "Start New Game");
}

TEST(PlayWindow, FullScreenIsInTheOptionsMenuOnF11)
{
    Running r;
    // The menu is a window of its own: found among all the window's children.
    const auto* options = r.w().findChild<QMenu*>("mnuOptions");
    ASSERT_NE(options, nullptr);
    auto* full = control<QAction>(r.w(), "actFullScreen");
    EXPECT_TRUE(options->actions().contains(full));
    EXPECT_EQ(full->shortcut(), QKeySequence(Qt::Key_F11));
}

// F1 is the creatable cheat's key in a game; Help > Contents has Shift+F1, shown in the menu.
TEST(PlayWindow, HelpIsOnShiftF1AndF1StaysTheCheatsKey)
{
    Running r;
    Engine& e = r.e();
    auto* help = control<QAction>(r.w(), "mnuHtmlHelp");
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    r.start();
    // Switched on directly, so that F1 has a visible effect: one press must raise `enemyMax`. Were
    // plain F1 also a menu shortcut, Qt would hand it to the menu first and the key box would not
    // see it.
    e.cheats.creatable = true;
    auto* keys = r.play<KeyBox>("picKey");
    const int32_t enemies = e.enemyMax;
    r.launcher.browser.clear(); // the first run's page
    // Shortcuts reach the active window only.
    r.w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.w()));
    QTest::keyClick(keys, Qt::Key_F1);
    EXPECT_GT(e.enemyMax, enemies) << "F1 added no enemy";
    EXPECT_TRUE(r.launcher.browser.empty()) << "F1 opened the help";
    QTest::keyClick(keys, Qt::Key_F1, Qt::ShiftModifier);
    // A count of one shows that only the Shift+F1 press opened a page. The plain F1 before it must
    // have left the browser list empty.
    ASSERT_EQ(r.launcher.browser.size(), 1u);
    EXPECT_TRUE(r.launcher.browser[0].ends_with("index.htm")) << r.launcher.browser[0];
}

TEST(PlayWindow, ACastIsHandedToThePlayerAsItsSpellsOwnSound)
{
    Running r;
    const std::vector<std::string>& loaded = r.media.effects;
    ASSERT_FALSE(loaded.empty()) << "the bundled MOD's sounds.txt";
    r.start();
    // Starting a game may already have played something. After this, only the two key events run
    // before the check, with no event loop in between, so the first sound in the list belongs to
    // the cast.
    r.media.played.clear();
    auto* keys = r.play<KeyBox>("picKey");
    QTest::keyPress(keys, Qt::Key_Space);
    QTest::keyRelease(keys, Qt::Key_Space); // the release casts the selected first spell
    ASSERT_FALSE(r.media.played.empty());
    // `played` holds indices into the list of loaded effect files. Looking the file name up checks
    // the whole chain from spell to sound, and does not depend on where the file stands in the
    // MOD's list.
    const std::string& file = loaded[static_cast<size_t>(r.media.played.front())];
    EXPECT_NE(file.find("cast_spark.wav"), std::string::npos) << file;
}

TEST(OptionsWindow, TheSoundGroupSetsTheEffectsAndBothVolumes)
{
    Running r;
    FrmOptions& o = r.app->optionsDialog();
    r.play<QAction>("mnuGen")->trigger();
    auto* effects = control<QCheckBox>(o, "chkEffects");
    auto* music = control<QSlider>(o, "sldMusicVolume");
    auto* fx = control<QSlider>(o, "sldEffectsVolume");
    EXPECT_TRUE(effects->isChecked());
    EXPECT_EQ(music->value(), 100);

    QTest::mouseClick(effects, Qt::LeftButton);
    // From 100, a page down takes 10 and the left arrow takes 1, leaving 89. Home takes the other
    // slider to its minimum, 0. The two different results show that each slider drives its own
    // volume.
    QTest::keyClick(music, Qt::Key_PageDown); // a page is ten percent
    QTest::keyClick(music, Qt::Key_Left);
    QTest::keyClick(fx, Qt::Key_Home);
    QTest::mouseClick(control<QPushButton>(o, "cmdOK"), Qt::LeftButton);
    // OK has to reach three places: the engine's options, the media player and the stored
    // settings. A value that arrived in only one of them would be lost at once or at the next
    // start.
    EXPECT_FALSE(r.e().soundOptions.effects);
    EXPECT_EQ(r.media.musicVolume, 89);
    EXPECT_EQ(r.media.effectsVolume, 0);
    EXPECT_EQ(r.stored("Zorbleflux-Options", "MusicVolume"), "89");
    EXPECT_EQ(r.stored("Zorbleflux-Options", "SoundEffects"), "False");
}

TEST(PlayWindow, TheEnemyTypeListShowsEveryWholeNameAtEverySize)
{
    for (QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        Running r(screen);
        QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
        auto* types = r.play<QListWidget>("lstWumkinTypes");
        ASSERT_GT(types->count(), 0);
        // At least a quarter of the list as it is placed, more if a name needs it.
        EXPECT_GE(types->gridSize().width(), types->viewport()->width() / 4);
        for (int i = 0; i < types->count(); ++i) {
            const QModelIndex at = types->model()->index(i, 0);
            // The first check compares the cell with the width the item asks for, so no name is
            // shortened. The second requires the whole cell inside the viewport, so no type has to
            // be scrolled to at either screen size.
            EXPECT_GE(types->visualRect(at).width(), types->sizeHintForIndex(at).width())
                << types->item(i)->text().toStdString();
            EXPECT_TRUE(types->viewport()->rect().contains(types->visualRect(at)))
                << types->item(i)->text().toStdString();
        }
    }
}

TEST(PlayWindow, AnAmpersandInACaptionMarksItsAccessKey)
{
    struct Case {
        const char* label;
        // A pointer to a member of the engine's PlayWindow model, which lets one table write seven
        // different captions. The widget is then found by its name, so each row checks that a
        // label is tied to the right field.
        std::string PlayWindow::*caption;
        const char* text;
        const char* shown; // as drawn, the access key underlined
    };
    const Case cases[] = {
        {"lblWeaponListCaption", &PlayWindow::spellListCaption, "&Spells:", "Spells:"},
        {"lblLevelCaption", &PlayWindow::levelCaption, "Lev&&el:", "Lev&el:"},
        {"lblScoreCaption", &PlayWindow::scoreCaption, ":&Score", ":Score"},
        {"lblHealth1", &PlayWindow::healthCaption, "&Health:", "Health:"},
        {"lblMagic1", &PlayWindow::manaCaption, "M&ana:", "Mana:"},
        {"lblSetHealthCaption", &PlayWindow::setHealthCaption, "&Health x 100:", "Health x 100:"},
        {"lblSetWeaponEnergyCaption", &PlayWindow::setManaCaption, "&Mana x 100:", "Mana x 100:"},
    };
    Running r;
    // All captions are written before one sync(), so a label wired to a neighbour's caption is
    // caught in the second loop.
    for (const Case& c : cases)
        r.e().play.*c.caption = c.text;
    r.w().sync();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QLabel* label = r.play<QLabel>(c.label);
        EXPECT_EQ(label->text(), c.text);
        // A label drawing the "&" itself is wider than the caption it shows.
        QLabel plain(c.shown);
        plain.setFont(label->font());
        EXPECT_EQ(label->sizeHint(), plain.sizeHint());
        EXPECT_NE(label->buddy(), nullptr) << "the access key leads somewhere";
    }
}

TEST(PlayWindow, AfterALostGameTheKeysReachTheEndPanelNotTheGame)
{
    Running r;
    Engine& e = r.e();
    r.start();
    ASSERT_TRUE(e.game.running);
    // The loss is far larger than any health the wizard has, so he dies at once. Going through
    // run() gives the window its usual chance to follow the engine, and the end panel is up when
    // the call returns.
    r.w().run([](Engine& g) { HealthMeter(g, 1e9, '-'); });
    ASSERT_FALSE(e.game.running);
    EXPECT_TRUE(r.play<QWidget>("picEnding")->isVisible());
    // The end panel's default button takes the keys.
    ASSERT_EQ(r.w().focusWidget(), r.play<QPushButton>("comNew"));

    e.cheats.creatable = true; // F1 would add an enemy
    const int32_t enemies = e.enemyMax;
    QWidget* focused = r.w().focusWidget();
    // The keys go to the button that has the focus. A push button passes on the keys it does not
    // use, so they may travel up to the window; the window must not hand them to the game. The
    // four stand for adding an enemy, moving left, moving right and the shield.
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_Left, Qt::Key_Right, Qt::Key_Control})
        QTest::keyPress(focused, key);
    EXPECT_EQ(e.enemyMax, enemies) << "F1 added enemies to the finished game";
    EXPECT_FALSE(e.game.movingLeft);
    EXPECT_FALSE(e.game.movingRight);
    EXPECT_FALSE(e.game.shieldRequested);
}

TEST(PlayWindow, EveryClickOnTheSpellListGivesTheKeysBackToTheGame)
{
    Running r;
    r.start();
    auto* spells = r.play<QListWidget>("lstWeapons");
    auto* keys = r.play<KeyBox>("picKey");
    ASSERT_GT(spells->count(), 0);
    const int row = spells->currentRow();
    ASSERT_GE(row, 0);
    // The spell already chosen: the selection does not change.
    const QPoint at = spells->visualItemRect(spells->item(row)).center();
    // Item views receive the mouse on their viewport, and visualItemRect gives coordinates in it.
    // Because the row is already the current one, no change of selection is signalled, so handing
    // the focus back must not depend on that signal.
    QTest::mouseClick(spells->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(spells->currentRow(), row);
    EXPECT_EQ(r.w().focusWidget(), keys);
}

TEST(OptionsWindow, OpensInTheMiddleOfTheScreen)
{
    Running r;
    FrmOptions& o = r.app->optionsDialog();
    r.play<QAction>("mnuGen")->trigger();
    ASSERT_TRUE(o.isVisible());
    // The available area leaves out task bars and docks, and the dialog is measured with its
    // frame. A distance of two allows one pixel of rounding in each direction, as happens when a
    // size or a margin is odd.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint at = o.frameGeometry().center();
    EXPECT_LE((at - centre).manhattanLength(), 2)
        << at.x() << "," << at.y() << " is not the centre " << centre.x() << "," << centre.y();
}

TEST(SpriteWindow, TheLastCheatCodeShowsItAndClosingOnlyHidesIt)
{
    Running r;
    auto* cheat = r.play<QLineEdit>("txtCheat");
    // setText changes the box in one step instead of letter by letter. The code takes effect on
    // that change alone, with no button, then empties the box; it does not mark the game as
    // cheated.
    cheat->setText("XYZ789demo: Q-MODE");
    QWidget& behind = r.app->spriteWindow();
    EXPECT_TRUE(behind.isVisible());
    EXPECT_EQ(behind.windowTitle(), "Behind");
    EXPECT_EQ(cheat->text(), "");
    EXPECT_FALSE(r.e().cheats.cheated);
    // Closing must leave the engine's sprite pictures alone: the check at the end looks at the
    // engine rather than at the window, since the game still needs them to draw.
    behind.close();
    EXPECT_FALSE(behind.isVisible());
    EXPECT_FALSE(r.e().sprites.picWiz.empty());
}

} // namespace
} // namespace zb

namespace zb {
namespace {

TEST(PlayWindow, AFinishedGameIsSavedAsAReplayFromTheEndPanel)
{
    Running r;
    Engine& e = r.e();
    auto* save = r.play<QPushButton>("cmdSaveReplay");
    r.start();
    EXPECT_FALSE(save->isVisible());
    QTest::keyPress(r.play<KeyBox>("picKey"), Qt::Key_Right);
    // Some frames have to run first, so that the key press and a little play are in the recording.
    // The right arrow is still held when Stop is clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= 5; }, 2000));
    QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
    ASSERT_FALSE(e.game.running);
    ASSERT_TRUE(save->isVisible());

    // The name the player gives gets the replay's extension.
    const std::string chosen = r.dir.filePath("my game");
    r.dialogs.fileAnswers.push_back(chosen);
    QTest::mouseClick(save, Qt::LeftButton);
    // Read back from the path with the extension added, so the test fails if the name was used as
    // typed. The whole replay is then compared with the recording in memory, not just its header.
    const Replay saved = ReadReplayFile(chosen + ".zrp");
    EXPECT_EQ(saved, e.recording.replay);
    EXPECT_TRUE(saved.result.ended);
    EXPECT_EQ(saved.header.modName, "Zorbleflux");
    // Entries are either checkpoints or inputs, so checkpoints are skipped before `input` is read.
    // The press is stored as a role (Right) and not as a key code, so a recording does not depend
    // on which key the player had bound.
    const auto pressed = std::find_if(saved.body.begin(), saved.body.end(), [](auto& en) {
        return !en.isCheckpoint && en.input.kind == InputEvent::KeyDown;
    });
    ASSERT_NE(pressed, saved.body.end()) << "the key from the window was not recorded";
    EXPECT_EQ(pressed->input.a, static_cast<int32_t>(KeyRole::Right));

    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    EXPECT_FALSE(save->isVisible());
}

// Right after a game, the High Scores panel saves it too while no row is picked.
TEST(PlayWindow, TheGameJustPlayedIsSavedFromTheHighScoresPanel)
{
    Running r;
    Engine& e = r.e();
    auto* save = r.play<QPushButton>("cmdSaveScoreReplay");
    r.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= 5; }, 2000));
    QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
    ASSERT_FALSE(e.game.running);
    QTest::mouseClick(r.play<QPushButton>("comView"), Qt::LeftButton);
    ASSERT_TRUE(save->isVisible());
    // A current row of -1 means that nothing is picked, and the button then stands for the game
    // just played. The score replay test below covers the other case, where the picked row decides
    // what is saved.
    ASSERT_EQ(r.play<QListWidget>("lstPlayers")->currentRow(), -1);
    ASSERT_TRUE(save->isEnabled());
    const std::string chosen = r.dir.filePath("from the table");
    r.dialogs.fileAnswers.push_back(chosen);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(ReadReplayFile(chosen + ".zrp"), e.recording.replay);
}

} // namespace
} // namespace zb

namespace zb {
namespace {

// Plays some frames and stops: the game ends with about no score, entered under the name.
void playShortGame(Running& r, const std::string& name, int64_t frames)
{
    // The name is queued before the game because the click on Stop ends it and opens the name box
    // before returning. The ASSERTs return from this helper only: a caller carries on after a
    // failure here. `frames` is a minimum, since more may run before the click.
    r.dialogs.inputAnswers.push_back(name);
    r.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.e().recording.frame >= frames; }, 2000));
    QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
    ASSERT_FALSE(r.e().game.running);
}

TEST(ScoreReplays, ARankedGameLeavesARowWhoseReplayVerifiesAndMovesWithTheRow)
{
    Running r;
    Engine& e = r.e();
    e.sv.userFolder = r.dir.path();
    // A table far below zero: every game enters it.
    for (int i = 0; i < kStoredScores; ++i) {
        // The rows go into the store, from -100 downwards in falling order, and not into
        // `highScores`. The end of a game has to read the stored table for them to count. A game
        // with a score near zero then takes row 0.
        r.settings->write(ScoreSection(e, i), "Final", std::to_string(-100 - i));
        r.settings->write(ScoreSection(e, i), "Player", "Low" + std::to_string(i));
    }
    playShortGame(r, "First", 5);
    ASSERT_EQ(e.highScores[0].player, "First");
    const std::string first = ScoreReplayPath(e, 0);
    ASSERT_FALSE(first.empty());
    // A copy, because the next game records over `e.recording`. It serves further down to show
    // that the first game's file was left alone.
    const Replay firstGame = e.recording.replay;
    EXPECT_EQ(ReadReplayFile(first), firstGame);
    std::ostringstream out;
    EXPECT_EQ(VerifyReplay(r.pictures, ZIMBROOL_MODS, "", first, out), kReplayMatches) << out.str();

    // The next game ranks above it: the first game's link moves down with its row.
    r.settings->write(ScoreSection(e, 0), "Final", std::to_string(e.highScores[0].score - 50));
    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    playShortGame(r, "Second", 10);
    ASSERT_EQ(e.highScores[0].player, "Second");
    ASSERT_EQ(e.highScores[1].player, "First");
    EXPECT_EQ(ScoreReplayPath(e, 1), first);
    const std::string second = ScoreReplayPath(e, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(ReadReplayFile(second), e.recording.replay);
    EXPECT_EQ(ReadReplayFile(first), firstGame) << "the next game overwrote it";
    EXPECT_EQ(r.stored(ScoreSection(e, 1), "Replay"), e.highScores[1].replay);

    // The table saves the replay of the row picked, and only a row that has one.
    QTest::mouseClick(r.play<QPushButton>("comView"), Qt::LeftButton);
    auto* list = r.play<QListWidget>("lstPlayers");
    auto* save = r.play<QPushButton>("cmdSaveScoreReplay");
    ASSERT_TRUE(save->isVisible());
    // After two games the rows are Second, First, then the prepared "Low0". Row 2 is therefore the
    // first one without a replay, and row 1 is the one whose file moved down with it.
    list->setCurrentRow(2);
    EXPECT_FALSE(save->isEnabled());
    list->setCurrentRow(1);
    ASSERT_TRUE(save->isEnabled());
    const std::string chosen = r.dir.filePath("first game");
    r.dialogs.fileAnswers.push_back(chosen);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(ReadReplayFile(chosen + ".zrp"), firstGame);

    // And plays it in the window to its recorded end.
    auto* watchRow = r.play<QPushButton>("cmdWatchScoreReplay");
    ASSERT_TRUE(watchRow->isEnabled());
    // Messages already shown are counted before watching. The test then asks for no new one,
    // because a replay that ends differently is reported in a message.
    const size_t shown = r.dialogs.messages.size();
    QTest::mouseClick(watchRow, Qt::LeftButton);
    ASSERT_TRUE(e.game.running);
    EXPECT_TRUE(e.recording.playback);
    EXPECT_TRUE(r.play<QWidget>("picWatch")->isVisible());
    EXPECT_FALSE(r.play<QWidget>("picStats")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.game.running; }, 5000));
    EXPECT_EQ(r.dialogs.messages.size(), shown) << r.dialogs.messages.back().text;
    // It ended as recorded (another end is told in a message), back at the table.
    EXPECT_EQ(e.game.level, firstGame.result.level);
    EXPECT_EQ(static_cast<int64_t>(std::floor(e.game.score)), firstGame.result.score);
    EXPECT_TRUE(r.play<QWidget>("picStats")->isVisible());
}

TEST(ScoreReplays, ATableStoredWithoutLinksShowsAsBeforeAndOffersNoReplay)
{
    Running r;
    Engine& e = r.e();
    e.sv.userFolder = r.dir.path();
    r.settings->write(ScoreSection(e, 0), "Final", "90");
    r.settings->write(ScoreSection(e, 0), "Player", "Ann");
    // The score was written to the settings behind the engine's back, so the table is reloaded
    // before it is shown. Each list row is the rank from 1, the score and the name, separated by
    // tabs.
    r.play<QAction>("mnuOptReload")->trigger();
    r.play<QAction>("mnuScores")->trigger();
    auto* list = r.play<QListWidget>("lstPlayers");
    auto* save = r.play<QPushButton>("cmdSaveScoreReplay");
    ASSERT_EQ(list->count(), kStoredScores);
    EXPECT_EQ(list->item(0)->text(), "1\t90\tAnn");
    EXPECT_EQ(list->item(1)->text(), "2\t0\tNone");
    auto* watchRow = r.play<QPushButton>("cmdWatchScoreReplay");
    for (int row = 0; row < kStoredScores; ++row) {
        list->setCurrentRow(row);
        EXPECT_FALSE(save->isEnabled()) << row;
        EXPECT_FALSE(watchRow->isEnabled()) << row;
    }
    // Quitting saves the whole table. For a row that has no replay the link must be left out
    // entirely, so a table stored without links is written back without gaining any.
    r.play<QAction>("mnuQuit")->trigger();
    EXPECT_EQ(r.stored(ScoreSection(e, 0), "Final"), "90");
    EXPECT_EQ(r.stored(ScoreSection(e, 0), "Replay"), "<none>") << "no link key was added";
}

// Answers the file box with the replay and picks "Watch replay..." in the menu.
void watch(Running& r, const std::string& replay)
{
    // Queued first, because triggering the menu item opens the file box and reads the answer
    // before it returns.
    r.dialogs.fileAnswers.push_back(replay);
    r.play<QAction>("mnuWatch")->trigger();
}

// A short game played in the window: `steer` held until frame `steered`, then the fire key
// until frame `fired`, then Stop. Its recording is written to `name` in the test's folder.
Replay recordShortGame(Running& r, Qt::Key steer, int64_t steered, int64_t fired,
                       const std::string& name)
{
    // Checks here use EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value. The callers look at HasFailure() right afterwards, so they do not play back a
    // recording that was not made properly.
    Engine& e = r.e();
    r.start();
    auto* keys = r.play<KeyBox>("picKey");
    QTest::keyPress(keys, steer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= steered; }, 3000));
    QTest::keyRelease(keys, steer);
    // The fire key is pressed after steering is let go and is still down when Stop is clicked. The
    // recording therefore ends with a key held, which the playback must cope with as well.
    QTest::keyPress(keys, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= fired; }, 3000));
    QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
    EXPECT_TRUE(e.recording.replay.result.ended);
    EXPECT_TRUE(WriteReplayFile(r.dir.filePath(name), e.recording.replay));
    return e.recording.replay;
}

TEST(WatchReplay, AWonGamePlaysBackInTheWindowToItsRecordedResult)
{
    Running r;
    Engine& e = r.e();
    const std::string golden = ZIMBROOL_GOLDEN "/zorbleflux_win.zrp";
    const Replay recorded = ReadReplayFile(golden);
    ASSERT_TRUE(recorded.result.won);
    // The player's last game, which watching another must leave in place.
    e.sv.userFolder = r.dir.path();
    const std::string last = LastReplayPath(e);
    // Differs from the watched file only in `recordedAt`. If watching stored the replay as the
    // last game, the comparison at the end would notice, although the two games are otherwise the
    // same.
    Replay kept = recorded;
    kept.header.recordedAt = "the player's own";
    ASSERT_TRUE(WriteReplayFile(last, kept));

    watch(r, golden);
    ASSERT_TRUE(e.game.running) << (r.dialogs.messages.empty() ? "" : r.dialogs.messages[0].text);
    auto* bar = r.play<QWidget>("picWatch");
    auto* counter = r.play<QLabel>("lblWatchFrame");
    EXPECT_TRUE(bar->isVisible());
    // No event loop has run since the replay was opened, so no frame can have passed and the
    // counter must read 0. The total comes from the recorded result, known before playing.
    EXPECT_EQ(counter->text(), QString("Frame 0 of %1").arg(recorded.result.frames));
    EXPECT_FALSE(r.play<QAction>("mnuWatch")->isEnabled());
    EXPECT_FALSE(r.play<QPushButton>("cmdStop")->isEnabled());

    // Paused, the frames stand still; the player's keys and clicks never reach the game.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= 3; }, 2000));
    auto* pause = r.play<QPushButton>("cmdWatchPause");
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(pause->text(), "Resume");
    const int64_t stoodAt = e.recording.frame;
    // A key and a click are sent while the replay stands still. If either reached the game, the
    // later checks on level and score could fail, because the playback would no longer follow its
    // recording.
    QTest::keyClick(r.play<KeyBox>("picKey"), Qt::Key_Left); // the replay holds Left down
    QTest::mouseClick(r.play<FieldView>("picFore"), Qt::LeftButton);
    // The wait runs the event loop, so the frame timer would move the replay on if it were still
    // going. An unchanged frame number after it shows a real pause and not merely a lack of time.
    QTest::qWait(150);
    EXPECT_EQ(e.recording.frame, stoodAt);
    EXPECT_EQ(counter->text(), QString("Frame %1 of %2").arg(stoodAt).arg(recorded.result.frames));
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(pause->text(), "Pause");
    // The game's pause key pauses the watching too, and resumes it.
    QTest::keyClick(r.play<KeyBox>("picKey"), Qt::Key_Pause);
    EXPECT_EQ(pause->text(), "Resume");
    // Watching has a pause of its own, apart from the game's. Pausing the game itself would change
    // the state being played back, while the recorded inputs assume that it runs on.
    EXPECT_FALSE(Paused(e)) << "the replay's game itself is not paused";
    const int64_t keyStoodAt = e.recording.frame;
    QTest::qWait(100);
    EXPECT_EQ(e.recording.frame, keyStoodAt);
    QTest::keyClick(r.play<KeyBox>("picKey"), Qt::Key_Pause);
    EXPECT_EQ(pause->text(), "Pause");

    QTest::mouseClick(r.play<QPushButton>("cmdWatchSpeed8"), Qt::LeftButton);
    const int64_t before = e.recording.frame;
    // The number is read after the speed was changed, so the 16 frames are counted from there. The
    // longer limit below covers the rest of the replay at this speed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= before + 16; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.game.running; }, 20000));

    // It ended as recorded (another end is told in a message), and the window is back where
    // the player was: the start panel.
    EXPECT_TRUE(r.dialogs.messages.empty()) << r.dialogs.messages[0].text;
    EXPECT_EQ(e.game.level, recorded.result.level);
    EXPECT_EQ(static_cast<int64_t>(e.game.score), recorded.result.score);
    EXPECT_TRUE(r.play<QWidget>("picStart")->isVisible());
    EXPECT_FALSE(r.play<QWidget>("picEnding")->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(r.play<QPushButton>("cmdSaveReplay")->isVisible());
    EXPECT_EQ(ReadReplayFile(last), kept) << "a watched game is not kept as the last one";

    // The next game is the player's own again: a fresh seed, and recorded.
    r.start();
    EXPECT_FALSE(e.recording.playback);
    EXPECT_TRUE(e.recording.active);
}

TEST(WatchReplay, AGameRecordedInTheWindowPlaysBackTheSame)
{
    Running r;
    Engine& e = r.e();
    const Replay played = recordShortGame(r, Qt::Key_Right, 20, 60, "played.zrp");
    ASSERT_FALSE(testing::Test::HasFailure());
    const std::string file = r.dir.filePath("played.zrp");
    // Kept from the end of the played game, for comparison after the playback. The position
    // depends on every move made, so it tells more than level and score, which could agree by
    // chance in a short game.
    const int32_t wizardX = e.wizard.x;

    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    watch(r, file);
    ASSERT_TRUE(e.game.running);
    QTest::mouseClick(r.play<QPushButton>("cmdWatchSpeed4"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.game.running; }, 20000));
    EXPECT_TRUE(r.dialogs.messages.empty()) << r.dialogs.messages[0].text;
    EXPECT_EQ(e.game.level, played.result.level);
    EXPECT_EQ(static_cast<int64_t>(std::floor(e.game.score)), played.result.score);
    EXPECT_EQ(e.wizard.x, wizardX);
}

TEST(WatchReplay, AReplayOfAnotherFieldSizeRunsAtItsSizeAndFillsTheFieldsBox)
{
    Running r;
    Engine& e = r.e();
    const QSize own(e.fieldWidth(), e.fieldHeight());
    const QSize recordedSize(400, 300);
    ASSERT_NE(own, recordedSize);
    // A game played on a field of another size, as a window of another size has it.
    auto fieldOf = [&](QSize size) {
        // Both pictures are replaced, since the engine's field size has to change for either of
        // the two that may be on show. The field is put back to the window's own size before
        // watching, so the playback has to switch to 400 by 300 by itself.
        e.field.picBack = Surface(size.width(), size.height());
        e.field.picFore = Surface(size.width(), size.height());
    };
    fieldOf(recordedSize);
    const Replay played = recordShortGame(r, Qt::Key_Left, 15, 40, "small.zrp");
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_EQ(played.header.fieldWidth, recordedSize.width());
    const std::string file = r.dir.filePath("small.zrp");
    fieldOf(own);

    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    watch(r, file);
    ASSERT_TRUE(e.game.running);
    EXPECT_EQ(QSize(e.fieldWidth(), e.fieldHeight()), recordedSize) << "the rules run at its size";
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= 10; }, 3000));
    // The replay is paused before the view is grabbed. A frame drawn between grabbing the view and
    // reading the surface would make the pixels differ for no fault of the scaling.
    QTest::mouseClick(r.play<QPushButton>("cmdWatchPause"), Qt::LeftButton);

    // Every pixel of the box shows the field pixel under its centre.
    auto* view = r.play<FieldView>(e.field.picBackVisible ? "picBack" : "picFore");
    const Surface& shown = e.field.picBackVisible ? e.field.picBack : e.field.picFore;
    const QImage presented = view->grab().toImage();
    ASSERT_EQ(presented.size(), view->size());
    const int w = presented.width(), h = presented.height();
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The centre of box pixel x lies at (x + 0.5) / w of the width; doubling both parts
            // keeps it in whole numbers. For a field 400 wide in a box of 697, x = 0 gives 400 /
            // 1394 = 0 and x = 696 gives 557200 / 1394 = 399, the first and last columns.
            const int fx = (2 * x + 1) * shown.width / (2 * w);
            const int fy = (2 * y + 1) * shown.height / (2 * h);
            // The mask drops the alpha byte, which carries nothing visible here, and compares red,
            // green and blue. Each mismatch adds one, so a failure reports how many pixels are
            // wrong in a single line.
            wrong += (presented.pixel(x, y) & 0xFFFFFF) != (shown.at(fx, fy) & 0xFFFFFF);
        }
    EXPECT_EQ(wrong, 0) << "of " << w * h << " pixels";

    QTest::mouseClick(r.play<QPushButton>("cmdWatchPause"), Qt::LeftButton);
    QTest::mouseClick(r.play<QPushButton>("cmdWatchSpeed8"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.game.running; }, 20000));
    EXPECT_TRUE(r.dialogs.messages.empty()) << r.dialogs.messages[0].text;
    EXPECT_EQ(static_cast<int64_t>(std::floor(e.game.score)), played.result.score);
    EXPECT_EQ(QSize(e.fieldWidth(), e.fieldHeight()), own) << "the window's own size is back";

    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    r.start();
    // The new game's header has to carry the window's own field size. A size left over from the
    // watched replay would otherwise be recorded, and used, for the player's next game.
    EXPECT_EQ(e.recording.replay.header.fieldWidth, own.width());
    EXPECT_EQ(e.recording.replay.header.fieldHeight, own.height());
}

TEST(WatchReplay, AfterWatchingTheSetUpCheatsAndSteeringAreThePlayersOwn)
{
    Running r;
    Engine& e = r.e();
    QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
    auto* types = r.play<QListWidget>("lstWumkinTypes");
    types->item(0)->setCheckState(Qt::Checked);
    auto* diff = r.play<UpDownBox>("updDiff");
    QTest::mouseClick(diff->upButton(), Qt::LeftButton);
    QTest::mouseClick(diff->upButton(), Qt::LeftButton);
    // Set straight in the engine to something other than the keys, because the watched game is
    // steered by the keys (mode 0). The value must be 1 again when watching is over.
    e.game.controlMode = 1;
    const int32_t ownDiff = e.setup.diff.value;
    const std::vector<bool> ownTypes = e.setup.wumkinTypes.checked;
    ASSERT_FALSE(ownTypes.empty());

    // A cheated game steered by the keys, of another set-up.
    const std::string golden = ZIMBROOL_GOLDEN "/zorbleflux_campaign.zrp";
    const ReplayHeader h = ReadReplayFile(golden).header;
    // These three checks make sure that the golden replay differs from the player's settings. If
    // they agreed, the comparisons after watching would pass even when nothing had been put back.
    ASSERT_NE(h.setup.diff, ownDiff);
    ASSERT_NE(h.setup.typesChecked, ownTypes);
    ASSERT_EQ(h.controlMode, 0);
    watch(r, golden);
    ASSERT_TRUE(e.game.running);
    EXPECT_TRUE(e.cheats.cheated);
    QTest::mouseClick(r.play<QPushButton>("cmdWatchStop"), Qt::LeftButton);
    ASSERT_FALSE(e.game.running);

    EXPECT_EQ(e.setup.diff.value, ownDiff);
    EXPECT_EQ(e.setup.wumkinTypes.checked, ownTypes);
    // Asks the widget as well as the engine: the list on the panel could still show the replay's
    // types while the model behind it was already right.
    EXPECT_EQ(types->item(1)->checkState(), ownTypes[1] ? Qt::Checked : Qt::Unchecked);
    EXPECT_FALSE(e.cheats.cheated || e.cheats.unlimitedHealth || e.cheats.morphable);
    EXPECT_EQ(e.game.controlMode, 1);
    // The start button is clicked directly instead of calling r.start(), which would choose the
    // custom game and check type 0 again. That would cover up a set-up that had not come back.
    QTest::mouseClick(r.play<QPushButton>("cmdStart"), Qt::LeftButton);
    ASSERT_TRUE(e.game.running);
    EXPECT_EQ(e.recording.replay.header.setup.diff, ownDiff);
    EXPECT_EQ(e.recording.replay.header.setup.cheats, std::vector<bool>(7, false));
}

TEST(WatchReplay, OnAn800x600ScreenTheBarShowsItsWholeCounterAndCaptions)
{
    Running r(QSize(800, 600));
    Engine& e = r.e();
    watch(r, ZIMBROOL_GOLDEN "/zorbleflux_win.zrp");
    ASSERT_TRUE(e.game.running);
    QTest::mouseClick(r.play<QPushButton>("cmdWatchSpeed8"), Qt::LeftButton);
    // From frame 100 on, the counter has three digits, so its text is measured at a greater length
    // than at the start of the replay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= 100; }, 5000));
    QTest::mouseClick(r.play<QPushButton>("cmdWatchPause"), Qt::LeftButton);
    auto* bar = r.play<QWidget>("picWatch");
    ASSERT_LE(bar->width(), r.play<QWidget>("picFore")->width());
    QCoreApplication::processEvents(); // the bar's layout follows the counter's new text
    auto* counter = r.play<QLabel>("lblWatchFrame");
    EXPECT_GE(counter->contentsRect().width(),
              counter->fontMetrics().horizontalAdvance(counter->text()))
        << counter->text().toStdString();
    // The text has to be narrower than the button, not merely as wide, because the button's own
    // border takes some of the width. The counter is a plain label and may fill its contents
    // exactly.
    for (const QPushButton* b : bar->findChildren<QPushButton*>())
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
            << b->objectName().toStdString();
}

TEST(WatchReplay, AReplayThatCannotBePlayedHereIsRefusedWithAMessage)
{
    const std::string golden = ZIMBROOL_GOLDEN "/zorbleflux_win.zrp";
    const struct {
        const char* what;
        std::function<void(Replay&)> change;
        const char* said;
    } cases[] = {
        {"changed MOD", [](Replay& r) { r.header.modHash = "0123456789abcdef"; },
         "another version of the MOD \"Zorbleflux\""},
        {"other MOD", [](Replay& r) { r.header.modName = "Bubblemere"; },
         "recorded with the MOD \"Bubblemere\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Running r;
        // The golden file is read afresh for each case and one header field is changed, so each
        // refusal has a single cause. The expected text is only a part of the message, which
        // leaves the rest of its wording free.
        Replay replay = ReadReplayFile(golden);
        c.change(replay);
        const std::string file = r.dir.filePath("changed.zrp");
        ASSERT_TRUE(WriteReplayFile(file, replay));
        watch(r, file);
        ASSERT_EQ(r.dialogs.messages.size(), 1u);
        EXPECT_NE(r.dialogs.messages[0].text.find(c.said), std::string::npos)
            << r.dialogs.messages[0].text;
        EXPECT_FALSE(r.e().game.running);
        EXPECT_FALSE(r.play<QWidget>("picWatch")->isVisible());
        EXPECT_TRUE(r.play<QWidget>("picStart")->isVisible());
    }
    // An unreadable file says where it fails; a cancelled box does nothing.
    Running r;
    const std::string file = r.dir.filePath("broken.zrp");
    // A default Replay can be written, but it is not one that can be read back, which gives a
    // broken file without any bytes made by hand.
    ASSERT_TRUE(WriteReplayFile(file, Replay{}));
    watch(r, file);
    ASSERT_EQ(r.dialogs.messages.size(), 1u);
    EXPECT_NE(r.dialogs.messages[0].text.find("broken.zrp"), std::string::npos);
    // `nullopt` stands for a cancelled file box. The message count is still 1 afterwards, the one
    // from the broken file, so cancelling adds none.
    r.dialogs.fileAnswers.push_back(std::nullopt);
    r.play<QAction>("mnuWatch")->trigger();
    EXPECT_EQ(r.dialogs.messages.size(), 1u);
    EXPECT_FALSE(r.e().game.running);
}

} // namespace
} // namespace zb

namespace zb {
namespace {

// The visible, enabled buttons of the play window outside the watch bar.
QStringList answeringButtons(Running& r)
{
    QStringList names;
    const QWidget* bar = r.play<QWidget>("picWatch");
    // QAbstractButton covers push buttons, radio buttons, checkboxes and tool buttons alike.
    // isVisible() is false for a button inside a hidden panel too, so the panels need no separate
    // check.
    for (const QAbstractButton* b : r.w().findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !bar->isAncestorOf(b))
            names << b->objectName();
    return names;
}

TEST(WatchReplay, StoppedOrEndedItReturnsToWhereThePlayerWas)
{
    const std::string golden = ZIMBROOL_GOLDEN "/zorbleflux_win.zrp";
    // Four cases: watching begun from the start panel or from the end panel, and either stopped or
    // watched to its end. All share the checks below, with `fromEnd` saying which panel has to
    // come back.
    for (const bool fromEnd : {false, true})
        for (const bool toItsEnd : {false, true}) {
            SCOPED_TRACE(std::string(fromEnd ? "from the end panel" : "from the start panel") +
                         (toItsEnd ? ", watched to its end" : ", stopped"));
            Running r;
            Engine& e = r.e();
            e.sv.userFolder = r.dir.path();
            auto* ending = r.play<QLabel>("lblEnding");
            if (fromEnd)
                playShortGame(r, "Me", 5);
            else {
                QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
                // Checks a type other than the first, so that the set-up to be restored is not the
                // usual one. It also makes the start button usable for the last step of this case.
                r.play<QListWidget>("lstWumkinTypes")->item(1)->setCheckState(Qt::Checked);
            }
            const QString endText = ending->text();
            // Everything the watching might disturb is copied here: the recording, the field's
            // pixels, the checked types, the score text and the number of messages. References
            // would follow the engine and compare each value with itself.
            const Replay ownGame = e.recording.replay;
            const std::vector<uint32_t> field =
                (e.field.picBackVisible ? e.field.picBack : e.field.picFore).pixels;
            const std::vector<bool> types = e.setup.wumkinTypes.checked;
            const std::string score = e.play.scoreText;
            const size_t told = r.dialogs.messages.size();

            watch(r, golden);
            ASSERT_TRUE(e.game.running);
            // Only the watch bar and the menus answer; leaving the program is always offered.
            EXPECT_EQ(answeringButtons(r), QStringList{"cmdQuit"});
            EXPECT_FALSE(r.play<QWidget>("picEnding")->isVisible()) << "over the replay";
            if (toItsEnd) {
                QTest::mouseClick(r.play<QPushButton>("cmdWatchSpeed8"), Qt::LeftButton);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !e.game.running; }, 20000));
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return e.recording.frame >= 20; }, 3000));
                QTest::mouseClick(r.play<QPushButton>("cmdWatchStop"), Qt::LeftButton);
            }
            ASSERT_FALSE(e.game.running);
            EXPECT_EQ(r.dialogs.messages.size(), told) << r.dialogs.messages.back().text;
            EXPECT_FALSE(r.play<QWidget>("picWatch")->isVisible());
            EXPECT_EQ(r.play<QWidget>("picStart")->isVisible(), !fromEnd);
            EXPECT_EQ(r.play<QWidget>("picEnding")->isVisible(), fromEnd);
            EXPECT_EQ(r.play<QWidget>("picNew")->isVisible(), fromEnd);
            EXPECT_EQ(r.play<QWidget>("cmdSaveReplay")->isVisible(), fromEnd);
            EXPECT_EQ(ending->text().toStdString(), endText.toStdString());
            EXPECT_EQ(e.play.scoreText, score);
            EXPECT_EQ(e.setup.wumkinTypes.checked, types);
            EXPECT_TRUE(r.play<QAction>("mnuWatch")->isEnabled());
            // The end panel keeps the menus of a game just ended.
            EXPECT_EQ(r.play<QAction>("mnuScores")->isEnabled(), !fromEnd);
            if (fromEnd) {
                EXPECT_EQ((e.field.picBackVisible ? e.field.picBack : e.field.picFore).pixels,
                          field)
                    << "the last game's field stays behind its end panel";
                // "Save replay..." still saves the player's own game, and the panel answers.
                const std::string chosen = r.dir.filePath("mine.zrp");
                r.dialogs.fileAnswers.push_back(chosen);
                QTest::mouseClick(r.play<QPushButton>("cmdSaveReplay"), Qt::LeftButton);
                EXPECT_EQ(ReadReplayFile(chosen), ownGame);
                QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
                EXPECT_TRUE(r.play<QWidget>("picStart")->isVisible());
            } else {
                QTest::mouseClick(r.play<QPushButton>("cmdStart"), Qt::LeftButton);
                EXPECT_TRUE(e.game.running) << "the start panel answers";
            }
        }
}

std::vector<std::string> shownItems(const QListWidget* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text().toStdString());
    return items;
}

// The lists the window mirrors come back with the player's items under versions past every one
// of the watch: the window compares a list's items only after its version moved.
TEST(WatchReplay, TheMirroredListsComeBackUnderNewVersionsWithThePlayersItems)
{
    Running r;
    Engine& e = r.e();
    e.sv.userFolder = r.dir.path();
    playShortGame(r, "Me", 5); // a row in the table
    QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    const struct {
        const char* widget;
        // References into the engine, so the same table can be read before, during and after
        // watching. The values to compare with are copied into `own` and `during`.
        const uint64_t& version;
        const std::vector<std::string>& items;
    } lists[] = {
        {"lstWumkinTypes", e.setup.wumkinTypes.version, e.setup.wumkinTypes.items},
        {"filScheme", e.setup.schemeFilesVersion, e.setup.schemeFiles},
        {"lstPlayers", e.play.playersVersion, e.play.players},
        {"lstWeapons", e.lstWeapons.version, e.lstWeapons.items},
    };
    std::vector<std::vector<std::string>> own;
    for (const auto& list : lists)
        own.push_back(list.items);
    // `own.back()` is the spell list only because "lstWeapons" stands last in the table above; the
    // wait below relies on the same position. The player's list must hold something for a later
    // difference to mean anything.
    ASSERT_FALSE(own.back().empty());

    watch(r, ZIMBROOL_GOLDEN "/zorbleflux_win.zrp");
    ASSERT_TRUE(e.game.running);
    QTest::mouseClick(r.play<QPushButton>("cmdWatchSpeed8"), Qt::LeftButton);
    // Until the replay's spell list is not the player's, shown as the window shows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lstWeapons.items != own.back(); }, 20000));
    QTest::mouseClick(r.play<QPushButton>("cmdWatchPause"), Qt::LeftButton);
    ASSERT_TRUE(e.game.running);
    EXPECT_EQ(shownItems(r.play<QListWidget>("lstWeapons")), e.lstWeapons.items);
    std::vector<uint64_t> during;
    for (const auto& list : lists)
        during.push_back(list.version);
    QTest::mouseClick(r.play<QPushButton>("cmdWatchStop"), Qt::LeftButton);
    ASSERT_FALSE(e.game.running);

    for (size_t i = 0; i < std::size(lists); ++i) {
        SCOPED_TRACE(lists[i].widget);
        // Getting the items back is not enough. If the window had last shown version 7 with the
        // replay's items and the player's came back as version 7 too, it would see no change and
        // keep the replay's. Hence strictly greater.
        EXPECT_GT(lists[i].version, during[i]);
        EXPECT_EQ(lists[i].items, own[i]);
        EXPECT_EQ(shownItems(r.play<QListWidget>(lists[i].widget)), own[i]);
    }
}

// Plays a game that ends as asked, won (the field cleared) or lost (the wizard killed), against
// a stored table that every result enters, or none. Leaves the end panel shown.
void playToAnEnd(Running& r, bool won, bool ranks)
{
    Engine& e = r.e();
    // Every stored row gets the same score, so the outcome does not depend on the few points the
    // game brings: -99999999 lets any such result in, and 99999999 keeps it out.
    for (int i = 0; i < kStoredScores; ++i)
        r.settings->write(ScoreSection(e, i), "Final", ranks ? "-99999999" : "99999999");
    // On a second call the window still shows the end panel of the first game, so that is left
    // first. On a fresh window the panel is hidden and the step is skipped.
    if (r.play<QWidget>("picNew")->isVisible())
        QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton);
    r.start();
    ASSERT_TRUE(e.game.running);
    r.w().run([won](Engine& g) {
        if (won)
            EndLevel(g, true);
        else
            HealthMeter(g, 1e9, '-');
    });
    ASSERT_FALSE(e.game.running);
    ASSERT_EQ(e.recording.replay.result.won, won);
}

TEST(PlayWindow, TheEndPanelAndTheNameBoxShowTheGameThatJustEnded)
{
    // Indexed as texts[won][ranks], with false as 0 and true as 1: a won game that does not rank
    // is texts[1][0], "You Are Victorious!".
    const char* const texts[2][2] = {
        {"You Have Been Defeated!", "New High Score!"},
        {"You Are Victorious!", "You Are Victorious! New High Score!"}};
    // The earlier game puts its own text and health on the window. A window that lags one step
    // behind would then show that older result, and running both outcomes first makes the lag
    // visible for each ending.
    for (const bool before : {false, true})
        for (const bool won : {false, true})
            for (const bool ranks : {false, true}) {
                SCOPED_TRACE(std::string("after a ") + (before ? "won" : "lost") + " game, " +
                             (won ? "won" : "lost") + (ranks ? ", ranked" : ", not ranked"));
                Running r;
                playToAnEnd(r, before, true);
                // What the window shows while the name box is up.
                QString boxedText, boxedHealth;
                bool boxedPanel = false;
                // Installed only after the first game, so it notes the state at the second game's
                // name box. When the game does not rank, no box opens and the variables keep their
                // empty starting values, which is checked too.
                r.dialogs.whileInputShown = [&] {
                    boxedText = r.play<QLabel>("lblEnding")->text();
                    boxedHealth = r.play<QLabel>("lblHealth2")->text();
                    boxedPanel = r.play<QWidget>("picEnding")->isVisible();
                };
                playToAnEnd(r, won, ranks);
                const std::string expected = texts[won][ranks];
                EXPECT_EQ(r.play<QLabel>("lblEnding")->text().toStdString(), expected);
                EXPECT_TRUE(r.play<QWidget>("picEnding")->isVisible());
                if (ranks) {
                    EXPECT_EQ(boxedText.toStdString(), expected) << "behind the name box";
                    EXPECT_TRUE(boxedPanel);
                    EXPECT_EQ(boxedHealth.toStdString(), r.e().healthMeter.text);
                } else {
                    EXPECT_TRUE(boxedText.isEmpty()) << "no name box";
                }
            }
}

TEST(PlayWindow, ANameOfOnlyBlanksIsEnteredAsAnonymous)
{
    const struct {
        const char* typed;
        const char* entered;
    } cases[] = {{"", "Anonymous"}, {"   ", "Anonymous"}, {"\t ", "Anonymous"}, {" Ann ", "Ann"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Running r;
        // Blanks are cut from both ends before the name is judged: three spaces leave nothing and
        // become "Anonymous", while " Ann " becomes "Ann". The same result must appear in the
        // table in memory and in the stored row.
        r.dialogs.inputAnswers.push_back(c.typed);
        playToAnEnd(r, false, true);
        EXPECT_EQ(r.e().highScores[0].player, c.entered);
        EXPECT_EQ(r.stored(ScoreSection(r.e(), 0), "Player"), c.entered);
    }
}

// A game that won levels with the increments raised the set-up; every way back to the start
// panel shows the one the player chose, and a change made there stores that one.
TEST(PlayWindow, EveryWayBackToTheStartPanelShowsTheChosenSetUp)
{
    const struct {
        const char* name;
        std::function<void(Running&)> back;
    } ways[] = {
        {"Start New Game",
         [](Running& r) { QTest::mouseClick(r.play<QPushButton>("comNew"), Qt::LeftButton); }},
        {"View High Scores, OK",
         [](Running& r) {
             QTest::mouseClick(r.play<QPushButton>("comView"), Qt::LeftButton);
             QTest::mouseClick(r.play<QPushButton>("cmdScoreOK"), Qt::LeftButton);
         }},
        {"the menu's High Scores, OK",
         [](Running& r) {
             r.play<QAction>("mnuScores")->trigger();
             QTest::mouseClick(r.play<QPushButton>("cmdScoreOK"), Qt::LeftButton);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        Running r;
        QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
        r.play<QListWidget>("lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(r.play<QCheckBox>("chkWumkinInc"), Qt::LeftButton);
        // The enemy count as the player sees it is noted before the game starts. Winning levels
        // raises the engine's value, so this text is the only record of the choice for the later
        // comparison.
        const QString chosen = r.play<QLabel>("lblUPDWumkinLevels")->text();
        QTest::mouseClick(r.play<QPushButton>("cmdStart"), Qt::LeftButton);
        ASSERT_TRUE(r.e().game.running);
        // Two levels won, as the level end wins them.
        r.w().run([](Engine& e) {
            EndLevel(e, true);
            EndLevel(e, true);
        });
        ASSERT_EQ(r.e().game.level, 3);
        ASSERT_NE(QString::number(r.e().setup.wumkinLevels.value), chosen);
        QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
        ASSERT_FALSE(r.e().game.running);
        w.back(r);
        ASSERT_TRUE(r.play<QWidget>("picStart")->isVisible());
        // Switching to the scheme game and back is a change made on the panel, which makes it
        // store the set-up. If the raised count were still in the engine, it would be written as
        // the player's choice here.
        QTest::mouseClick(r.play<QRadioButton>("optSchemeGame"), Qt::LeftButton);
        QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
        EXPECT_EQ(r.play<QLabel>("lblUPDWumkinLevels")->text(), chosen);
        EXPECT_EQ(QString::fromStdString(r.stored("Zorbleflux-Setup", "EnemyCount")), chosen);
    }
}

TEST(PlayWindow, ReturnReturnOrAAPlaysAgainWithTheSameSetUp)
{
    // A press of the key or of the controller's button.
    const struct {
        const char* name;
        std::function<void(Running&)> press;
    } presses[] = {
        {"Return", [](Running& r) { QTest::keyClick(r.w().focusWidget(), Qt::Key_Return); }},
        {"Space", [](Running& r) { QTest::keyClick(r.w().focusWidget(), Qt::Key_Space); }},
        {"pad A",
         [](Running& r) {
             // A whole press needs both calls, down and then up. Leaving out the second would have
             // the button still held when the next press comes.
             r.w().playerInput([](Engine& e) { PadButton(e, 0, true); });
             r.w().playerInput([](Engine& e) { PadButton(e, 0, false); });
         }},
        {"pad Start",
         [](Running& r) {
             r.w().playerInput([](Engine& e) { PadButton(e, 6, true); });
             r.w().playerInput([](Engine& e) { PadButton(e, 6, false); });
         }},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        Running r;
        Engine& e = r.e();
        QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
        r.play<QListWidget>("lstWumkinTypes")->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(r.play<UpDownBox>("updDiff")->upButton(), Qt::LeftButton);
        r.start();
        ASSERT_TRUE(e.game.running);
        // Copied, since the second game writes its own header over this one. At the end the two
        // set-ups must be equal in every part, including both checked types and the raised
        // difficulty.
        const ReplaySetup setup = e.recording.replay.header.setup;
        QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
        ASSERT_FALSE(e.game.running);
        auto* again = r.play<QPushButton>("comNew");
        ASSERT_EQ(r.w().focusWidget(), again) << "the end panel's default button has the keys";

        // A key held from the game repeats: it does not press the button.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(again, &held);
        EXPECT_TRUE(again->isVisible());

        p.press(r);
        ASSERT_TRUE(r.play<QWidget>("picStart")->isVisible());
        // The first press brings the start panel, and the second goes to whatever has the focus.
        // It can start a game only if the focus moved to the start button when the panel appeared.
        EXPECT_EQ(r.w().focusWidget(), r.play<QPushButton>("cmdStart"));
        p.press(r);
        ASSERT_TRUE(e.game.running);
        EXPECT_EQ(e.recording.replay.header.setup, setup);
    }
}

TEST(PlayWindow, ReturnStartsTheGameFromAnywhereOnTheStartPanel)
{
    using Set = std::pair<int32_t, int32_t>; // enemy count, difficulty
    const auto clickScheme = [](Running& r, int row) {
        auto* list = r.play<QListWidget>("filScheme");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        // Returns what the engine holds after the click, read from the set-up itself, so the tests
        // need not know the values in the scheme files.
        return Set{r.e().setup.wumkinLevels.value, r.e().setup.diff.value};
    };
    const auto press = [](Running& r, Qt::Key key) { QTest::keyClick(r.w().focusWidget(), key); };
    // Each sets the panel up, leaves the keys somewhere on it and says what the game must get.
    const struct {
        const char* name;
        std::function<Set(Running&)> setUp;
    } cases[] = {
        {"a clicked scheme", [&](Running& r) { return clickScheme(r, 0); }},
        {"the scheme the arrow keys moved to",
         [&](Running& r) {
             const Set second = clickScheme(r, 1);
             // Row 1 is clicked first to learn its values, then row 0. The arrow key below moves
             // back to row 1, so the game has to start with the second scheme even though the
             // first was the last one clicked.
             EXPECT_NE(clickScheme(r, 0), second) << "the first two schemes differ";
             press(r, Qt::Key_Down);
             EXPECT_FALSE(r.e().game.running) << "an arrow key only moves in the list";
             return second;
         }},
        {"a typed number",
         [&](Running& r) {
             QTest::mouseClick(r.play<QRadioButton>("optCustomGame"), Qt::LeftButton);
             r.play<QListWidget>("lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
             auto* box = r.play<QLineEdit>("txtUPDDiff");
             box->setFocus();
             // Selecting the old number makes the typed digits replace it. The expected difficulty
             // is the literal 12 because Return has to take the number from the box, even if it
             // had not been accepted before.
             box->selectAll();
             QTest::keyClicks(box, "12");
             EXPECT_FALSE(r.e().game.running) << "digits only go into the box";
             return Set{r.e().setup.wumkinLevels.value, 12};
         }},
    };
    for (const auto& c : cases)
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_Return ? ", Return" : ", Enter"));
            Running r;
            QTest::mouseClick(r.play<QRadioButton>("optSchemeGame"), Qt::LeftButton);
            const Set expected = c.setUp(r);
            // Makes sure that the key is not simply pressing the start button. The point of the
            // test is that Return works while another control has the focus.
            ASSERT_NE(r.w().focusWidget(), r.play<QPushButton>("cmdStart"));
            press(r, key);
            ASSERT_TRUE(r.e().game.running);
            const ReplaySetup& got = r.e().recording.replay.header.setup;
            EXPECT_EQ((Set{got.wumkinLevels, got.diff}), expected);
        }
}

// The scheme the arrow keys moved to in the list is the one a game starts with, whatever starts
// it: the controller's A or Start, Return with the keys moved on from the list; a double-click
// on a scheme starts that one.
TEST(PlayWindow, TheSchemeShownAsChosenIsTheOnePlayed)
{
    using Set = std::pair<int32_t, int32_t>; // enemy count, difficulty
    const auto clickScheme = [](Running& r, int row) {
        auto* list = r.play<QListWidget>("filScheme");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        return Set{r.e().setup.wumkinLevels.value, r.e().setup.diff.value};
    };
    const struct {
        const char* name;
        std::function<void(Running&)> start;
    } starts[] = {
        {"pad A", [](Running& r) { r.pads.click(kPadSouth); }},
        {"pad Start", [](Running& r) { r.pads.click(kPadStart); }},
        {"Return elsewhere",
         [](Running& r) {
             // Moves the focus off the list without another click, so the highlighted scheme has
             // to be the chosen one even after its list has lost the keys.
             r.play<QRadioButton>("optSchemeGame")->setFocus();
             QTest::keyClick(r.w().focusWidget(), Qt::Key_Return);
         }},
        {"a double-click",
         [](Running& r) {
             auto* list = r.play<QListWidget>("filScheme");
             const QPoint at = list->visualItemRect(list->item(1)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             // A real double-click begins with an ordinary click, so both events are sent. The row
             // is the second scheme, the same that the other ways of starting are expected to
             // play.
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
         }},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.name);
        Running r;
        QTest::mouseClick(r.play<QRadioButton>("optSchemeGame"), Qt::LeftButton);
        const Set second = clickScheme(r, 1);
        ASSERT_NE(clickScheme(r, 0), second) << "the first two schemes differ";
        // Only the highlight moves to the second scheme; the last one clicked is the first. A
        // start that used the last click would give the wrong values.
        QTest::keyClick(r.play<QListWidget>("filScheme"), Qt::Key_Down);
        s.start(r);
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.e().game.running; }, 2000));
        const ReplaySetup& got = r.e().recording.replay.header.setup;
        EXPECT_EQ((Set{got.wumkinLevels, got.diff}), second);
    }
}

TEST(PlayWindow, ReturnOnASchemeButtonPressesThatButton)
{
    for (const char* button : {"cmdLoadScheme", "cmdSaveScheme"}) {
        SCOPED_TRACE(button);
        Running r;
        QTest::mouseClick(r.play<QRadioButton>(std::string(button) == "cmdLoadScheme"
                                                   ? "optSchemeGame"
                                                   : "optCustomGame"),
                          Qt::LeftButton);
        // With a type checked, nothing about the enemy list keeps the game from starting. The
        // final check then shows that Return went to the focused button and not to the start
        // button.
        r.play<QListWidget>("lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
        r.dialogs.fileAnswers.push_back(std::nullopt); // the file box is cancelled
        r.play<QPushButton>(button)->setFocus();
        QTest::keyClick(r.play<QPushButton>(button), Qt::Key_Return);
        // A count of one means that the button was pressed exactly once and opened its file box.
        // The cancelled answer leaves the panel as it was.
        EXPECT_EQ(r.dialogs.fileFilters.size(), 1u) << "its file box";
        EXPECT_FALSE(r.e().game.running);
    }
}

} // namespace
} // namespace zb

namespace zb {
namespace {

// The inputs a recording noted from its entry `from` on, as "KeyUp Right", "MouseUp 1", "Pause".
std::vector<std::string> notedSince(const Replay& replay, size_t from)
{
    std::vector<std::string> noted;
    // `from` is an index into the whole body, so a caller can pass an earlier body.size().
    // Checkpoints count in that index but are left out of the result, since when they fall depends
    // on the frames that happened to run.
    for (size_t i = from; i < replay.body.size(); ++i) {
        const ReplayEntry& en = replay.body[i];
        if (en.isCheckpoint)
            continue;
        const InputEvent& in = en.input;
        switch (in.kind) {
        case InputEvent::KeyUp:
            noted.push_back(in.a == static_cast<int32_t>(KeyRole::Right)    ? "KeyUp Right"
                            : in.a == static_cast<int32_t>(KeyRole::Shield) ? "KeyUp Shield"
                                                                            : "KeyUp other");
            break;
        case InputEvent::MouseUp: noted.push_back("MouseUp " + std::to_string(in.a)); break;
        case InputEvent::Pause: noted.push_back("Pause"); break;
        // An input of any other kind is given as its kind's letter instead of being dropped, so an
        // unexpected entry makes the comparison fail and shows up in its output.
        default: noted.push_back(std::string(1, static_cast<char>(in.kind)));
        }
    }
    return noted;
}

TEST(PlayWindow, LosingTheFocusLetsGoOfWhatIsHeldAndPausesAsTheOptionSays)
{
    for (const bool pauses : {true, false}) {
        SCOPED_TRACE(pauses ? "pausing (the default)" : "the option off");
        Running r;
        Engine& e = r.e();
        auto* option = control<QCheckBox>(r.app->optionsDialog(), "chkPauseOnFocusLoss");
        EXPECT_EQ(option->text(), "Pause when the window loses focus");
        EXPECT_TRUE(option->isChecked() || !r.app->optionsDialog().isVisible());
        if (!pauses) {
            r.play<QAction>("mnuGen")->trigger();
            EXPECT_TRUE(option->isChecked()) << "on by default";
            option->click();
            QTest::mouseClick(control<QPushButton>(r.app->optionsDialog(), "cmdOK"),
                              Qt::LeftButton);
            EXPECT_EQ(r.stored("Zorbleflux-Options", "PauseOnFocusLoss"), "False");
        }
        // A window can lose the focus only if it had it. Without this wait, the change further
        // down might not happen and the test would prove nothing.
        r.w().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.w().isActiveWindow(); }, 2000));
        r.start();
        ASSERT_TRUE(e.game.running);
        auto* keys = r.play<KeyBox>("picKey");
        QTest::keyPress(keys, Qt::Key_Right);
        QTest::mousePress(r.play<FieldView>("picFore"), Qt::LeftButton);
        // The third of three inputs held at once: the right arrow, the left mouse button and a
        // controller button. They come from different devices, and each has to be let go when the
        // window loses the focus.
        r.w().playerInput([](Engine& g) { PadButton(g, 1, true); }); // B: the shield
        ASSERT_TRUE(e.game.movingRight && e.game.shieldRequested);
        // Taken after the presses, so that what follows in the recording is only what losing the
        // focus added.
        const size_t before = e.recording.replay.body.size();

        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !r.w().isActiveWindow(); }, 2000));
        EXPECT_FALSE(e.game.movingRight);
        EXPECT_FALSE(e.game.shieldRequested);
        EXPECT_EQ(e.pad.holding, (std::array<uint8_t, kPadActions>{}));
        EXPECT_EQ(Paused(e), pauses);
        // The order is part of the check: everything is released first and the pause comes last.
        // The recording has to hold the same inputs, or a playback would keep moving right where
        // the game itself had stopped.
        std::vector<std::string> expected{"KeyUp Right", "MouseUp 1", "KeyUp Shield"};
        if (pauses)
            expected.push_back("Pause");
        EXPECT_EQ(notedSince(e.recording.replay, before), expected) << "as the replay has it";

        // Back in the window the other way works at once; the key let go elsewhere is not held.
        r.w().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.w().isActiveWindow(); }, 2000));
        keys->setFocus();
        if (pauses)
            QTest::keyClick(keys, Qt::Key_Pause);
        EXPECT_FALSE(Paused(e));
        // The key was already let go when the focus went, so this late release finds nothing to
        // end. It must leave the game ready for the next press, which is checked with the left
        // arrow.
        QTest::keyRelease(keys, Qt::Key_Right); // from the other window: nothing held
        QTest::keyPress(keys, Qt::Key_Left);
        EXPECT_TRUE(e.game.movingLeft);
        EXPECT_FALSE(e.game.movingRight);
        QTest::keyRelease(keys, Qt::Key_Left);

        // Minimised, the game pauses the same way.
        r.w().showMinimized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.w().isMinimized(); }, 2000));
        EXPECT_EQ(Paused(e), pauses);
    }
}

TEST(PlayWindow, UnpluggingTheControllerThatPlaysPausesTheGame)
{
    for (const bool played : {true, false}) {
        SCOPED_TRACE(played ? "the controller played" : "the keys played");
        Running r;
        Engine& e = r.e();
        r.start();
        if (played) {
            // Button 13 is what moves the wizard left, as the next line confirms. Only this case
            // makes the controller the device that plays; in the other, the keys stay in charge.
            r.w().playerInput([](Engine& g) { PadButton(g, 13, true); });
            ASSERT_TRUE(e.game.movingLeft);
        }
        const size_t before = e.recording.replay.body.size();
        // Unplugging must pause only a game that was being played with the controller. With the
        // keys in use a spare controller may come loose, and the count of "Pause" entries has to
        // stay at 0 rather than 1.
        r.w().playerInput(PadUnplugged);
        EXPECT_FALSE(e.game.movingLeft);
        EXPECT_EQ(Paused(e), played);
        const std::vector<std::string> noted = notedSince(e.recording.replay, before);
        EXPECT_EQ(std::count(noted.begin(), noted.end(), "Pause"), played ? 1 : 0);
    }
}

} // namespace
} // namespace zb

namespace zb {
namespace {

TEST(StatusDump, ListsTheShownWindowsAndTheTextsAPlayerSeesWithTheFocus)
{
    Running r;
    r.w().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.w().isActiveWindow(); }, 2000));
    r.start();
    QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
    const QStringList lines = StatusText().split('\n');
    const QRect frame = r.w().frameGeometry();
    EXPECT_TRUE(lines.contains(QString("window\tZorbleflux\t%1,%2,%3,%4\tactive")
                                   .arg(frame.x())
                                   .arg(frame.y())
                                   .arg(frame.width())
                                   .arg(frame.height())))
        << lines.join('\n').toStdString();
    // Each control's line, but its place: the end text, the button with the keys, a disabled one.
    auto shown = [&](const char* name) {
        // The tabs around the name keep it from matching inside a longer one. value(0) gives an
        // empty string when there is no such line, so a missing control fails the comparison
        // instead of reading outside the list.
        QStringList fields = lines.filter(QString("control\t%1\t").arg(name)).value(0).split('\t');
        // A full line has six fields: the word "control", the name, the class, the text, the place
        // and the state. Index 4 is the place, removed here because it depends on the layout; the
        // stop button's place is checked on its own below.
        if (fields.size() == 6)
            fields.removeAt(4);
        return fields.join('\t');
    };
    EXPECT_EQ(shown("lblEnding"), "control\tlblEnding\tQLabel\tYou Have Been Defeated!\tenabled");
    EXPECT_EQ(shown("comNew"),
              "control\tcomNew\tQPushButton\tStart New Game\tenabled focus default");
    EXPECT_EQ(shown("cmdStop"), "control\tcmdStop\tQPushButton\t&Stop Popping\tdisabled");
    auto* stop = r.play<QPushButton>("cmdStop");
    // The dump gives a control's place relative to the window, not to its panel or the screen, so
    // the position is mapped to the window before comparing.
    const QPoint at = stop->mapTo(&r.w(), QPoint(0, 0));
    EXPECT_TRUE(lines.filter(QString("\tcmdStop\t"))
                    .value(0)
                    .contains(QString("\t%1,%2,%3,%4\t")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(stop->width())
                                  .arg(stop->height())));
    EXPECT_FALSE(lines.filter("\tcmdStart\t").size()) << "the hidden start panel";

    // A caption wider than its box is marked.
    auto* level = r.play<QLabel>("lblLevelCaption");
    // Set on the widget itself, past the engine's caption. The dump is taken again at once, before
    // a sync could put the model's text back.
    level->setText("A caption far too long for the box it is given");
    EXPECT_TRUE(StatusText().split('\n').filter("\tlblLevelCaption\t").value(0).endsWith(" cut"));
}

} // namespace
} // namespace zb
