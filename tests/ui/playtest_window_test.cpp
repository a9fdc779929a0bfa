// "Play-test..." in the play window's menu: the run in the background, its report opened, the
// deadliest moments watched from before the hit, and Cancel writing what was done.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/engine.h"
#include "shell/playtest/report.h"
#include "support/temp_folder.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_mod.h"
#include "ui/frm_play.h"
#include "ui/playtest_window.h"

namespace zb {
namespace {

using test::control;

// Drives the play-test window through its menu entry and buttons, then checks the files it writes
// and the state of the engine. UserFolder is the first base of Testing, so the folder exists
// before AppRig receives its path and is destroyed after AppRig. Each test narrows the run with
// askFew, clicks Run and waits for the end before it reads the report or the status label.
struct UserFolder {
    test::TempFolder user;
};

// The bundled MOD loaded from the selector, its play-test window opened from the menu.
struct Testing : UserFolder, test::AppRig {
    Testing() : AppRig(ZIMBROOL_MODS, "0", user.path())
    {
        QTest::mouseClick(control<QPushButton>(app->selector(), "comLoad"), Qt::LeftButton);
        control<QAction>(app->playWindow(), "mnuPlaytest")->trigger();
    }
    PlaytestWindow& window() { return *app->playtestWindow(); }
    template <typename T>
    T* in(const char* name)
    {
        return control<T>(window(), name);
    }
    // One scheme, one player, the first level.
    void askFew(int games)
    {
        auto* schemes = in<QListWidget>("lstPlaytestSchemes");
        // Starts at 1, so item 0 keeps the check state the window gave it.
        for (int i = 1; i < schemes->count(); ++i)
            schemes->item(i)->setCheckState(Qt::Unchecked);
        in<QCheckBox>("chkPlaytest_novice")->setChecked(false);
        in<QCheckBox>("chkPlaytest_expert")->setChecked(false);
        in<QSpinBox>("updPlaytestLevels")->setValue(1);
        in<QSpinBox>("updPlaytestGames")->setValue(games);
    }
    bool waitForEnd()
    {
        // qWaitFor handles events while it polls, so the window can react to the run. The Run
        // button is disabled during a run; called before Run is clicked, this would return at
        // once. After 120 seconds it gives false.
        return QTest::qWaitFor([&] { return in<QPushButton>("cmdPlaytestRun")->isEnabled(); },
                               120000);
    }
};

TEST(PlaytestWindow, RunsInTheBackgroundOpensTheReportAndWatchesAMomentFromBeforeIt)
{
    Testing t;
    ASSERT_TRUE(t.window().isVisible());
    // Counted after the MOD has loaded, so pages opened up to here don't matter and the report
    // must add exactly one.
    const size_t before = t.launcher.browser.size();
    t.askFew(4);
    QTest::mouseClick(t.in<QPushButton>("cmdPlaytestRun"), Qt::LeftButton);
    EXPECT_FALSE(t.in<QPushButton>("cmdPlaytestRun")->isEnabled());
    EXPECT_TRUE(t.app->playWindow().isEnabled()); // the game stays usable
    ASSERT_TRUE(t.waitForEnd());
    ASSERT_EQ(t.launcher.browser.size(), before + 1)
        << t.in<QLabel>("lblPlaytestStatus")->text().toStdString();
    const std::string page = t.launcher.browser.back();
    EXPECT_EQ(page, PlaytestFolder(t.app->engine()) + "/report.html");
    EXPECT_TRUE(std::filesystem::is_regular_file(page));
    EXPECT_TRUE(std::filesystem::is_regular_file(PlaytestFolder(t.app->engine()) + "/report.json"));
    // One scheme, one player and 4 games make 4 steps.
    EXPECT_EQ(t.in<QProgressBar>("prgPlaytest")->value(), 4);

    auto* moments = t.in<QListWidget>("lstPlaytestMoments");
    ASSERT_GT(moments->count(), 0);
    QTest::mouseClick(t.in<QPushButton>("cmdPlaytestWatch"), Qt::LeftButton);
    const Engine& e = t.app->engine();
    EXPECT_TRUE(e.recording.playback);
    EXPECT_TRUE(e.game.running);
    // Each moment carries its start frame in UserRole + 1; no row was selected, so the first one
    // is expected.
    const int64_t from = moments->item(0)->data(Qt::UserRole + 1).toLongLong();
    EXPECT_EQ(e.recording.frame, from);
}

TEST(PlaytestWindow, CancelStopsTheRunAndTheReportSaysSo)
{
    Testing t;
    // Enough games that Cancel comes before the last; a run that finished would fail the checks
    // below.
    t.askFew(5000);
    QTest::mouseClick(t.in<QPushButton>("cmdPlaytestRun"), Qt::LeftButton);
    QTest::mouseClick(t.in<QPushButton>("cmdPlaytestCancel"), Qt::LeftButton);
    ASSERT_TRUE(t.waitForEnd());
    std::ifstream in(PlaytestFolder(t.app->engine()) + "/report.json");
    const Json report = Json::parse(in);
    EXPECT_FALSE(report["complete"].get<bool>());
    EXPECT_LT(report["cases"][0]["games"].get<int>(), 5000);
    EXPECT_NE(t.in<QLabel>("lblPlaytestStatus")->text().indexOf("Stopped"), -1);
}

} // namespace
} // namespace zb
