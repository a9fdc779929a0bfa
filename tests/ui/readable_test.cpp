// What a new player sees: readable buttons, lined-up scores, a clear pause, the program's
// icon, a selector that runs on Return and pages that open without a desktop.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>
#include <map>

#include "present/layout.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_mod.h"
#include "ui/frm_options.h"
#include "ui/frm_play.h"
#include "ui/help_window.h"
#include "ui/widgets.h"

namespace zb {
namespace {

using test::AppRig;
using test::control;

// Checks what a player sees by driving the windows with clicks and keys, then reading widget state
// or the drawn pixels. Most tests build a Running, load the MOD with runMod and, where a game is
// needed, call start; r.e() gives the engine behind the play window. The colour tests grab a
// widget as an image and measure it, so they judge the result on screen and not the style
// settings. The last test needs no application and uses a HelpWindow alone.
struct Running : AppRig {
    Running() : AppRig(ZIMBROOL_MODS, "0") {}
    void runMod()
    {
        QTest::mouseClick(control<QPushButton>(app->selector(), "comLoad"), Qt::LeftButton);
    }
    FrmPlay& w() { return app->playWindow(); }
    Engine& e() { return app->engine(); }
    template <typename T>
    T* play(const char* name)
    {
        return control<T>(w(), name);
    }
    // Needs runMod first, as it works on the play window's controls. It does not check that the
    // game began; the caller asserts game.running.
    void start()
    {
        QTest::mouseClick(play<QRadioButton>("optCustomGame"), Qt::LeftButton);
        play<QListWidget>("lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(play<QPushButton>("cmdStart"), Qt::LeftButton);
    }
};

// Relative luminance: each channel, from 0 to 1, is made linear and then weighted. The weights add
// up to 1, so black gives 0 and white 1, while a mid grey of 128 gives only about 0.22.
double luminance(QColor c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour is always divided by the darker, so the order of the arguments doesn't
// matter. Equal colours give 1, black on white 1.05 / 0.05 = 21. The 0.05 also keeps the divisor
// above zero.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The face of a drawn button is its commonest colour, its caption the commonest other one
// inside the frame (the solid middle of the letters).
std::pair<QColor, QColor> faceAndCaption(QWidget* button)
{
    const QImage shot = button->grab().toImage();
    std::map<QRgb, int> counts;
    // Leaves out 3 pixels on every side, so the frame's colours are not counted.
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            ++counts[shot.pixel(x, y)];
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto [rgb, n] : counts)
        byCount.push_back({n, rgb});
    // Sorting through reverse iterators puts the largest count first. With 900 face pixels, 120 of
    // the caption and 40 of a blended edge, entries 0 and 1 are face and caption. A button of a
    // single colour makes at(1) throw, which fails the test.
    std::sort(byCount.rbegin(), byCount.rend());
    return {QColor(byCount.at(0).second), QColor(byCount.at(1).second)};
}

TEST(Readable, DisabledGameButtonsKeepACaptionThatStandsOutFromTheirFace)
{
    Running r;
    r.runMod();
    // No game has been started, so both buttons are still disabled.
    for (const char* name : {"cmdPause", "cmdStop"}) {
        auto* button = r.play<QPushButton>(name);
        ASSERT_FALSE(button->isEnabled()) << name << " before a game";
        const auto [face, caption] = faceAndCaption(button);
        EXPECT_GE(contrast(face, caption), 3.0)
            << name << " caption " << caption.name().toStdString();
    }
}

TEST(Readable, TheScoreColumnsLineUpWhateverTheWidthOfRankAndScore)
{
    Running r;
    r.runMod();
    Engine& e = r.e();
    // The same name after ranks and scores of different widths.
    e.play.players = {"1\t5\tWWW", "10\t123456\tWWW", "2\t-40\tWWW"};
    ++e.play.playersVersion; // a change to the table, as the score rules make one
    e.play.startVisible = false;
    e.play.statsVisible = true;
    // The lines above changed only the engine's state; sync brings it to the widgets before the
    // list is read.
    r.w().sync();
    auto* list = r.play<QListWidget>("lstPlayers");
    ASSERT_EQ(list->count(), 3);
    const QImage shot = list->viewport()->grab().toImage();
    // The bottom right corner lies clear of the three short rows, so its colour serves as the
    // background.
    const QRgb paper = shot.pixel(shot.width() - 1, shot.height() - 1);
    std::vector<int> nameEnds;
    for (int row = 0; row < list->count(); ++row) {
        const QRect box = list->visualItemRect(list->item(row));
        // Finds the rightmost pixel that differs from the background, which is where the name
        // ends. As all names are the same, equal ends mean equal starts. An empty row stays at -1.
        int last = -1;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (shot.pixel(x, y) != paper)
                    last = std::max(last, x);
        nameEnds.push_back(last);
    }
    // Without this, three blank rows would all give -1 and pass as lined up.
    EXPECT_GT(nameEnds[0], 0);
    EXPECT_EQ(nameEnds[0], nameEnds[1]);
    EXPECT_EQ(nameEnds[0], nameEnds[2]);
}

TEST(Readable, ThePausePlateShowsOverTheFieldOnlyWhilePaused)
{
    Running r;
    r.runMod();
    r.start();
    ASSERT_TRUE(r.e().game.running);
    auto* plate = r.play<QLabel>("lblPaused");
    auto* pause = r.play<QPushButton>("cmdPause");
    EXPECT_FALSE(plate->isVisible());

    QTest::mouseClick(pause, Qt::LeftButton);
    // A copy of the pixels, so the later comparison has a fixed state to hold against.
    const std::vector<uint32_t> frame = r.e().field.picFore.pixels;
    ASSERT_TRUE(plate->isVisible());
    EXPECT_EQ(plate->text(), "PAUSED \u2014 press Pause to continue");
    const QRect field = r.play<QWidget>("picFore")->geometry();
    EXPECT_TRUE(field.contains(plate->geometry()));
    // center() is in whole pixels, so an odd width inside an even one can be off by one.
    EXPECT_LE(std::abs(plate->geometry().center().x() - field.center().x()), 1);
    EXPECT_EQ(r.e().field.picFore.pixels, frame) << "the plate is not drawn into the field";

    QTest::keyClick(r.play<KeyBox>("picKey"), Qt::Key_Pause);
    EXPECT_FALSE(plate->isVisible());
    // Pauses again, so that Stop is tried from a paused game.
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_TRUE(plate->isVisible());
    QTest::mouseClick(r.play<QPushButton>("cmdStop"), Qt::LeftButton);
    EXPECT_FALSE(plate->isVisible()) << "a finished game is not paused";
}

TEST(Readable, TheSelectorRunsOnReturnAndOnSpaceAndCarriesTheProgramsIcon)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // A fresh rig for each key, since the play window opened by one key would make the next
        // check pass.
        Running r;
        FrmMod& m = r.app->selector();
        // focusWidget() is null when no child has the focus; the key then goes to the window
        // itself.
        QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, key);
        EXPECT_TRUE(r.w().isVisible()) << "key " << key;
        EXPECT_TRUE(r.launcher.editor.empty()) << "the index file was opened instead";
    }
    Running r;
    const QImage shipped(ZIMBROOL_MODS "/../desktop/icons/48x48/org.zimbrool.Zimbrool.png");
    ASSERT_FALSE(shipped.isNull());
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget* window : {static_cast<QWidget*>(&r.app->selector()),
                            static_cast<QWidget*>(&r.app->optionsDialog()), &r.app->helpWindow()}) {
        // Both images are brought to one pixel format, so colours are compared and not the way
        // they are stored.
        const QImage shown = window->windowIcon().pixmap(48, 48).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                  shipped.convertToFormat(QImage::Format_ARGB32))
            << window->objectName().toStdString();
    }
}

TEST(Readable, WithoutADesktopProgramPagesOpenInTheHelpWindow)
{
    Running r;
    // Set before runMod, because loading the MOD is what shows the first-run page.
    r.launcher.opens = false;
    r.runMod();
    QWidget& help = r.app->helpWindow();
    auto* page = control<QTextBrowser>(help, "txtHelp");
    ASSERT_TRUE(help.isVisible()) << "the first-run page";
    EXPECT_EQ(page->source().fileName(), "first_run.htm");
    EXPECT_EQ(r.stored("Zorbleflux-Misc", "FirstRun"), "1.0") << "shown, so marked as seen";

    // Its link leads to the help; back and forward return.
    auto* back = control<QPushButton>(help, "cmdBack");
    auto* forward = control<QPushButton>(help, "cmdForward");
    EXPECT_FALSE(back->isEnabled());
    page->setFocus();
    // Tab moves to the first link of the page and Return follows it.
    QTest::keyClick(page, Qt::Key_Tab);
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(page->source().fileName(), "index.htm");
    ASSERT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(page->source().fileName(), "first_run.htm");
    ASSERT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(page->source().fileName(), "index.htm");

    // Hidden first, so that being visible afterwards proves the menu entry showed it.
    help.hide();
    r.play<QAction>("mnuHtmlHelp")->trigger();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(page->source().path().endsWith("/help/index.htm"));

    r.play<QAction>("mnuMod")->trigger();
    QTest::mouseClick(control<QPushButton>(r.app->selector(), "comIndex"), Qt::LeftButton);
    EXPECT_TRUE(page->toPlainText().startsWith("Zimbrool MOD index")) << "the catalogue, as text";
}

TEST(Readable, TheHelpWindowShowsThePicturesOfAPageBesideIt)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(QFile::copy(ZIMBROOL_MODS "/Zorbleflux/icon.bmp", folder + "/pic.bmp"));
    // The page names its picture by a relative path, so both must lie in the same folder.
    test::writeFile((folder + "/page.htm").toStdString(),
                    "<html><body><p>Look:</p><img src=\"pic.bmp\"></body></html>");
    HelpWindow help;
    ASSERT_TRUE(help.showFile((folder + "/page.htm").toStdString()));
    auto* page = control<QTextBrowser>(help, "txtHelp");
    const QVariant picture = page->loadResource(QTextDocument::ImageResource, QUrl("pic.bmp"));
    // fromData gives a null image when the bytes are missing or can't be decoded, so this covers
    // both finding and reading the picture.
    EXPECT_FALSE(QImage::fromData(picture.toByteArray()).isNull());
    EXPECT_FALSE(help.showFile((folder + "/missing.htm").toStdString()));
}

} // namespace
} // namespace zb
