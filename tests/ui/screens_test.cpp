// The main window on any screen: the field at every device pixel ratio, the zoom, full screen,
// a maximised window, the window's place kept between runs and the options dialog on a small
// screen. The HiDpi cases run again at several QT_SCALE_FACTORs, the BigScreen ones on a
// 3000 x 2000 test screen (the running field's also at QT_SCALE_FACTORs 1.5 and 2 on one of
// 6000 x 4000) and the SmallScreen ones on a 960 x 540 one (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "present/layout.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_mod.h"
#include "ui/frm_options.h"
#include "ui/frm_play.h"
#include "ui/widgets.h"

namespace zb {
namespace {

using test::AppRig;
using test::control;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A field of one-pixel squares: any smoothing mixes them, any gap or cut shows.
Surface checkerboard(int32_t w, int32_t h)
{
    Surface s(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            s.row(y)[x] = (x + y) % 2 ? kBlue : kRed;
    return s;
}

// The lengths of the runs of one colour along a line of the grabbed picture.
std::vector<int> runsAlong(const QImage& image, bool row, int at)
{
    const int n = row ? image.width() : image.height();
    std::vector<int> runs;
    QRgb last = 0;
    for (int i = 0; i < n; ++i) {
        const QRgb c = row ? image.pixel(i, at) : image.pixel(at, i);
        if (runs.empty() || c != last)
            runs.push_back(0);
        ++runs.back();
        last = c;
    }
    return runs;
}

// Every field pixel shown in whole runs of device pixels, none cut off, none smoothed into a
// third colour.
void expectCrispCheckerboard(const QImage& shot, int32_t w, int32_t h)
{
    for (auto [row, lines, count] :
         {std::tuple{true, shot.height(), w}, std::tuple{false, shot.width(), h}}) {
        const double k = double(row ? shot.width() : shot.height()) / count;
        for (int at = 0; at < lines; at += 7) {
            const std::vector<int> runs = runsAlong(shot, row, at);
            ASSERT_EQ(runs.size(), size_t(count)) << (row ? "row " : "column ") << at;
            for (int run : runs) {
                ASSERT_GE(run, int(std::floor(k))) << (row ? "row " : "column ") << at;
                ASSERT_LE(run, int(std::ceil(k))) << (row ? "row " : "column ") << at;
            }
        }
    }
    for (int y = 0; y < shot.height(); y += 5)
        for (int x = 0; x < shot.width(); x += 5)
            ASSERT_TRUE(shot.pixel(x, y) == kRed || shot.pixel(x, y) == kBlue)
                << "at " << x << ", " << y;
}

// What the window shows (its own buffer, which the screen gets) in the device pixels of `r`,
// after the paints already asked for.
QImage bufferShot(QWidget& window, const QRect& r)
{
    QCoreApplication::processEvents();
    const QImage all = *static_cast<QImage*>(window.backingStore()->paintDevice());
    const qreal k = window.devicePixelRatioF();
    EXPECT_EQ(all.size(), window.size() * k);
    return all.copy(QRect(r.topLeft() * k, r.size() * k)).convertToFormat(QImage::Format_RGB32);
}

// The same once the whole window is painted again.
QImage windowShot(QWidget& window, const QRect& r)
{
    // A child just shown joins the window's paint once its events are handled.
    QCoreApplication::processEvents();
    window.repaint();
    return bufferShot(window, r);
}

TEST(HiDpi, TheFieldFillsItsBoxWithWholeFieldPixelsAtEveryZoom)
{
    const Surface field = checkerboard(697, 393);
    QWidget parent;
    FieldView view(field, &parent);
    // A plate stacked over the field, as the pause plate is, keeps its own pixels.
    QWidget plate(&parent);
    QPalette green;
    green.setColor(QPalette::Window, Qt::green);
    plate.setPalette(green);
    plate.setAutoFillBackground(true);
    // Away from the window's corner, at whole device pixels for every ratio tested.
    const QPoint at(8, 8);
    parent.resize(3 * 697 + 16, 3 * 393 + 16);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The ratio this run was asked for is the one the field is drawn at.
    EXPECT_DOUBLE_EQ(view.devicePixelRatioF(),
                     qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    for (double zoom : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message()
                     << "zoom " << zoom << ", ratio " << view.devicePixelRatioF());
        view.setGeometry(QRect(at, QSize(qRound(697 * zoom), qRound(393 * zoom))));
        plate.setGeometry(QRect(view.geometry().bottomRight() - QPoint(40, 30), QSize(41, 31)));
        plate.hide();
        const QImage grabbed = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_NEAR(grabbed.width(), view.width() * view.devicePixelRatioF(), 1);
        {
            SCOPED_TRACE("grabbed");
            expectCrispCheckerboard(grabbed, 697, 393);
        }
        {
            SCOPED_TRACE("in the window");
            expectCrispCheckerboard(windowShot(parent, view.geometry()), 697, 393);
        }
        plate.show();
        const QImage plated = windowShot(parent, plate.geometry());
        EXPECT_EQ(plated.pixel(plated.width() / 2, plated.height() / 2), QColor(Qt::green).rgb());
    }
}

// A frame told in parts is painted in parts: once only the changed rectangles are repainted,
// the window shows the whole new frame, at every zoom.
TEST(HiDpi, AFieldRepaintedInPartsShowsTheWholeNewFrame)
{
    Surface field = checkerboard(697, 393);
    QWidget parent;
    FieldView view(field, &parent);
    parent.resize(3 * 697 + 16, 3 * 393 + 16);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Moved sprites: odd sizes at odd places, at the field's corners and a single pixel.
    const PixelRect parts[] = {{0, 0, 5, 3}, {101, 57, 13, 9}, {690, 386, 7, 7}, {333, 200, 1, 1}};
    uint32_t colour = 0xFF00FF00u;
    for (double zoom : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message()
                     << "zoom " << zoom << ", ratio " << view.devicePixelRatioF());
        view.setGeometry(QRect(QPoint(8, 8), QSize(qRound(697 * zoom), qRound(393 * zoom))));
        windowShot(parent, view.geometry());
        colour ^= 0x00FFFF00u;
        for (const PixelRect& p : parts)
            for (int32_t y = p.y; y < p.y + p.h; ++y)
                std::fill(field.row(y) + p.x, field.row(y) + p.x + p.w, colour);
        view.update(view.changedRegion(ShownChange{false, parts, {}}));
        const QImage shown = bufferShot(parent, view.geometry());
        EXPECT_TRUE(shown == view.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// A shaken field is drawn whole field pixels from its place, black where it moved from, the same
// in the window as grabbed; back in its place it is painted whole once.
TEST(HiDpi, AShakenFieldMovesByWholeFieldPixelsWithABlackEdge)
{
    const Surface field = checkerboard(697, 393);
    QWidget parent;
    FieldView view(field, &parent);
    parent.resize(2 * 697 + 16, 2 * 393 + 16);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    view.setGeometry(QRect(QPoint(8, 8), QSize(2 * 697, 2 * 393)));
    const QImage still = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

    EXPECT_TRUE(view.shiftBy(QPoint(2, -1)));
    const QImage shaken = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shaken.size(), still.size());
    // Whole device pixels, as near the field's two pixels right and one up as they come.
    const double perPixel = still.width() / 697.0;
    const int dx = int(std::lround(2 * perPixel)), dy = int(std::lround(-perPixel));
    for (int y = 0; y < shaken.height(); ++y)
        for (int x : {0, dx - 1, dx, shaken.width() / 3, shaken.width() - 1}) {
            const bool uncovered = x < dx || y >= shaken.height() + dy;
            ASSERT_EQ(shaken.pixel(x, y), uncovered ? qRgb(0, 0, 0) : still.pixel(x - dx, y - dy))
                << "at " << x << ", " << y;
        }
    view.update(); // as the play window asks for a shaken frame
    EXPECT_TRUE(bufferShot(parent, view.geometry()) == shaken);

    EXPECT_TRUE(view.shiftBy(QPoint())) << "the first frame back in place is painted whole";
    EXPECT_FALSE(view.shiftBy(QPoint()));
    view.update();
    EXPECT_TRUE(bufferShot(parent, view.geometry()) == still);
}

TEST(HiDpi, AZoomedFieldReportsTheMouseInFieldPixels)
{
    const Surface field(697, 393);
    FieldView view(field, nullptr);
    view.resize(697 * 2, 393 * 2);
    view.show();
    QSignalSpy pressed(&view, &FieldView::mousePressed);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(1000, 500));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(pressed[0][1].toDouble(), 500);
    EXPECT_DOUBLE_EQ(pressed[0][2].toDouble(), 250);
}

// The bundled MOD run from the selector, on the test screen.
struct Shown : AppRig {
    Shown() : AppRig(ZIMBROOL_MODS, "0")
    {
        QTest::mouseClick(control<QPushButton>(app->selector(), "comLoad"), Qt::LeftButton);
    }
    FrmPlay& w() { return app->playWindow(); }
    Engine& e() { return app->engine(); }
    QSize client() { return w().centralWidget()->size(); }
    QRect place(const char* name) { return control<QWidget>(w(), name)->geometry(); }
    // The zoom chosen in the options dialog, then OK.
    void zoomTo(const char* text)
    {
        control<QAction>(w(), "mnuGen")->trigger();
        FrmOptions& o = app->optionsDialog();
        auto* zoom = control<QComboBox>(o, "cboZoom");
        const int i = zoom->findText(text);
        ASSERT_GE(i, 0) << text;
        zoom->setCurrentIndex(i);
        emit zoom->activated(i);
        QTest::mouseClick(control<QPushButton>(o, "cmdOK"), Qt::LeftButton);
    }
    // The whole window, frame and menu bar included, lies on the screen.
    void expectOnScreen()
    {
        EXPECT_TRUE(w().screen()->availableGeometry().contains(w().frameGeometry()))
            << "window at " << w().frameGeometry().x() << "," << w().frameGeometry().y() << " "
            << w().frameGeometry().width() << "x" << w().frameGeometry().height();
    }
    // The layout and the field keep the sizes the rules work with.
    void expectLaidOutAtDesign()
    {
        EXPECT_EQ(e().play.layout.clientWidth, kFormDesignWidth);
        EXPECT_EQ(e().play.layout.clientHeight, kFormDesignHeight);
        EXPECT_EQ(e().fieldWidth(), 697);
        EXPECT_EQ(e().fieldHeight(), 393);
        EXPECT_EQ(e().field.picFore.width, 697);
    }
    // The logo's texts fit their boxes in the fonts they are drawn in.
    void expectLogoWhole()
    {
        for (const char* name : {"Label8", "Label10", "Label15"}) {
            const QLabel* l = control<QLabel>(w(), name);
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name;
            EXPECT_LE(l->fontMetrics().height(), l->height()) << name;
        }
    }
};

// Run plainly, the test program has the platform's small default screen: these cases need the
// big one their CTest entry gives.
struct BigScreen : testing::Test {
    void SetUp() override
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (screen.width() < 3000 || screen.height() < 2000)
            GTEST_SKIP() << "needs a 3000 x 2000 screen, not " << screen.width() << " x "
                         << screen.height();
    }
};

TEST_F(BigScreen, TheZoomScalesTheWindowAndItsFieldButNotTheRules)
{
    Shown r;
    ASSERT_TRUE(r.ended.empty());
    ASSERT_EQ(r.client(), QSize(902, 609)) << "no zoom stored: the design's size";
    const WindowLayout& l = r.e().play.layout;
    const double fit = (l.screenHeight - l.decorationHeight) / kTwipsPerPixel / 609.0;
    ASSERT_GT(fit, 3) << "the test screen leaves room for every zoom";
    const struct {
        const char* text;
        double scale;
        const char* stored;
    } cases[] = {{"200 %", 2, "200"},
                 {"150 %", 1.5, "150"},
                 {"300 %", 3, "300"},
                 {"Fit to screen", fit, "0"},
                 {"100 %", 1, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        r.zoomTo(c.text);
        EXPECT_EQ(r.stored("Zorbleflux-Options", "Zoom"), c.stored);
        EXPECT_EQ(r.client(), QSize(qRound(902 * c.scale), qRound(609 * c.scale)));
        const QRect field = r.place("picFore");
        EXPECT_NEAR(field.left(), 176 * c.scale, 1);
        EXPECT_NEAR(field.top(), 80 * c.scale, 1);
        EXPECT_NEAR(field.width(), 697 * c.scale, 1);
        EXPECT_NEAR(field.height(), 393 * c.scale, 1);
        // Fonts of their own and inherited ones, on the window and on a panel, grow alike.
        const double text = QApplication::font().pointSizeF();
        for (auto [name, points] : {std::pair{"lblModName1", 24.0},
                                    {"lblHealth1", text},
                                    {"Label3", text},
                                    {"cmdStart", text}})
            EXPECT_NEAR(control<QWidget>(r.w(), name)->font().pointSizeF(), points * c.scale, 0.05)
                << name;
        r.expectLaidOutAtDesign();
        r.expectLogoWhole();
    }
    EXPECT_EQ(r.place("picFore"), QRect(176, 80, 697, 393));
}

TEST_F(BigScreen, FullScreenAndAMaximisedWindowShowTheLayoutScaledAndCentred)
{
    const struct {
        const char* how;
        std::function<void(FrmPlay&)> enter, leave;
        bool wholeSteps;
    } cases[] = {
        {"F11", [](FrmPlay& w) { QTest::keyClick(&w, Qt::Key_F11); },
         [](FrmPlay& w) { QTest::keyClick(&w, Qt::Key_F11); }, true},
        {"maximised", [](FrmPlay& w) { w.showMaximized(); }, [](FrmPlay& w) { w.showNormal(); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Shown r;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r.w()));
        c.enter(r.w());
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.client().width() > 902; }, 2000));
        const QSize room = r.client();
        const double fit = std::min(room.width() / 902.0, room.height() / 609.0);
        // Whole steps in full screen (the zoom is 100 %): three screen pixels to a field pixel.
        const double scale = c.wholeSteps ? std::floor(fit) : fit;
        ASSERT_GE(scale, 3);
        const QRect field = r.place("picFore");
        EXPECT_NEAR(field.width(), 697 * scale, 1);
        EXPECT_NEAR(field.height(), 393 * scale, 1);
        EXPECT_NEAR(field.left(), (room.width() - 902 * scale) / 2 + 176 * scale, 1);
        EXPECT_NEAR(field.top(), (room.height() - 609 * scale) / 2 + 80 * scale, 1);
        r.expectLaidOutAtDesign();
        r.expectLogoWhole();

        c.leave(r.w());
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.client() == QSize(902, 609); }, 2000));
        EXPECT_EQ(r.place("picFore"), QRect(176, 80, 697, 393));
        r.expectLaidOutAtDesign();
    }
}

TEST_F(BigScreen, AWindowThatGrowsIsMovedIntoTheScreen)
{
    Shown r;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r.w()));
    const QRect area = r.w().screen()->availableGeometry();
    for (const char* zoom : {"150 %", "300 %", "Fit to screen"}) {
        SCOPED_TRACE(zoom);
        r.w().move(area.right() - 950, area.bottom() - 700);
        r.zoomTo(zoom);
        ASSERT_GT(r.client().width(), 902);
        r.expectOnScreen();
    }
}

TEST_F(BigScreen, ThePausePlateHoldsItsWholeTextAtEveryZoomAndInFullScreen)
{
    Shown r;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.w()));
    QTest::mouseClick(control<QRadioButton>(r.w(), "optCustomGame"), Qt::LeftButton);
    control<QListWidget>(r.w(), "lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(control<QPushButton>(r.w(), "cmdStart"), Qt::LeftButton);
    ASSERT_TRUE(r.e().game.running);
    auto* plate = control<QLabel>(r.w(), "lblPaused");
    auto expectWhole = [&] {
        ASSERT_TRUE(plate->isVisible());
        EXPECT_GE(plate->width(), plate->sizeHint().width());
        EXPECT_GE(plate->height(), plate->sizeHint().height());
        EXPECT_TRUE(r.place("picFore").contains(plate->geometry()));
    };
    // The zoom is chosen while paused (the options dialog pauses the game).
    for (const char* zoom : {"150 %", "200 %", "300 %", "Fit to screen"}) {
        SCOPED_TRACE(zoom);
        r.zoomTo(zoom);
        expectWhole();
    }
    QTest::keyClick(&r.w(), Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.w().isFullScreen(); }, 2000));
    expectWhole();
}

// A game in the play window, painted in parts frame after frame, shows in the window's buffer
// what painting its field whole gives: nothing of an earlier frame stays behind, at any zoom.
// The window comes back where the player left it at the next run on the same screen.
TEST_F(BigScreen, TheWindowsPlaceIsKeptForTheNextRun)
{
    test::AppRig rig(ZIMBROOL_MODS, "0");
    const auto run = [&rig] {
        QTest::mouseClick(control<QPushButton>(rig.app->selector(), "comLoad"), Qt::LeftButton);
        return &rig.app->playWindow();
    };
    FrmPlay* w = run();
    ASSERT_TRUE(w->isVisible());
    const QPoint left = w->frameGeometry().topLeft() + QPoint(37, 21);
    w->move(left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry().topLeft() == left; }, 2000));
    control<QAction>(*w, "mnuQuit")->trigger();
    ASSERT_EQ(rig.ended.size(), 1u);

    rig.app = std::make_unique<App>(ZIMBROOL_MODS,
                                    AppServices{*rig.settings, rig.pictures, rig.launcher,
                                                rig.dialogs, rig.random, rig.media, rig, &rig.pads},
                                    "");
    rig.app->start();
    w = run();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->frameGeometry().topLeft(), left);
}

TEST_F(BigScreen, ARunningFieldPaintedInPartsShowsItsFrameWhole)
{
    for (const char* zoom : {"100 %", "300 %", "Fit to screen"}) {
        SCOPED_TRACE(zoom);
        Shown r;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r.w()));
        // The window's focus comes and goes on this platform: the game must not pause for it.
        auto* pauses = control<QCheckBox>(r.app->optionsDialog(), "chkPauseOnFocusLoss");
        if (pauses->isChecked()) {
            control<QAction>(r.w(), "mnuGen")->trigger();
            pauses->click();
            QTest::mouseClick(control<QPushButton>(r.app->optionsDialog(), "cmdOK"),
                              Qt::LeftButton);
        }
        r.zoomTo(zoom);
        QTest::mouseClick(control<QRadioButton>(r.w(), "optCustomGame"), Qt::LeftButton);
        control<QListWidget>(r.w(), "lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(control<QPushButton>(r.w(), "cmdStart"), Qt::LeftButton);
        ASSERT_TRUE(r.e().game.running);
        // Walking and casting, so that much moves.
        auto* keys = control<QWidget>(r.w(), "picKey");
        QTest::keyPress(keys, Qt::Key_Left);
        const uint64_t first = r.e().field.framesShown;
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.e().field.framesShown >= first + 150; }, 10000));
        QTest::keyClick(keys, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.e().field.framesShown >= first + 200; }, 10000));
        // The frames stop here, the last one's paint already asked for.
        control<QTimer>(r.w(), "timPlay")->stop();
        ASSERT_TRUE(r.e().game.running);
        auto* field = control<QWidget>(r.w(), "picFore");
        const QImage shown = bufferShot(
            r.w(), field->geometry().translated(r.w().centralWidget()->mapTo(&r.w(), QPoint())));
        EXPECT_TRUE(shown == field->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace
} // namespace zb

namespace zb {
namespace {

// These cases need the small screen their CTest entry gives: as large as a 1920 x 1080 one
// at QT_SCALE_FACTOR=2.
struct SmallScreen : testing::Test {
    void SetUp() override
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (screen.width() > 960 || screen.height() > 540)
            GTEST_SKIP() << "needs a screen of 960 x 540 at most, not " << screen.width() << " x "
                         << screen.height();
    }
};

// The options dialog lies on a screen smaller than it is designed for, its buttons in sight;
// its groups scroll, every control of them reachable.
TEST_F(SmallScreen, TheOptionsDialogFitsTheScreenAndScrollsItsGroups)
{
    Shown r;
    control<QAction>(r.w(), "mnuGen")->trigger();
    FrmOptions& o = r.app->optionsDialog();
    ASSERT_TRUE(o.isVisible());
    const QRect area = o.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(o.frameGeometry()))
        << o.frameGeometry().width() << "x" << o.frameGeometry().height();
    for (const char* name : {"cmdOK", "cmdApply", "cmdCancel", "chkPauseOnFocusLoss"}) {
        auto* b = control<QWidget>(o, name);
        EXPECT_TRUE(o.rect().contains(QRect(b->mapTo(&o, QPoint()), b->size()))) << name;
    }
    auto* groups = control<QScrollArea>(o, "scrGroups");
    for (const char* name : {"sldEffectsVolume", "cmdPad7", "chkTran"}) {
        auto* w = control<QWidget>(o, name);
        groups->ensureWidgetVisible(w);
        const QRect shown(w->mapTo(groups->viewport(), QPoint()), w->size());
        EXPECT_TRUE(groups->viewport()->rect().contains(shown)) << name;
    }
    QTest::mouseClick(control<QPushButton>(o, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(o.isVisible());
}

} // namespace
} // namespace zb
