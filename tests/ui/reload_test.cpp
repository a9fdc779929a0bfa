// The main window reads its MOD again when a file of it is saved.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "content/setup_panel.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_mod.h"
#include "ui/frm_play.h"
#include "ui/mod_watcher.h"

namespace zb {
namespace {

using test::control;
namespace fs = std::filesystem;

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Saves a file as an editor does: a new file renamed over the old one.
void save(const std::string& path, const std::string& text)
{
    test::writeFile(path + ".new", text);
    fs::rename(path + ".new", path);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

TEST(LiveReload, ASavedFileIsReadAgainKeepingTheStartPanelsChoices)
{
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods", folder, fs::copy_options::recursive);
    test::AppRig rig(folder);
    QTest::mouseClick(control<QPushButton>(rig.app->selector(), "comLoad"), Qt::LeftButton);
    Engine& e = rig.app->engine();
    FrmPlay& window = rig.app->playWindow();
    ASSERT_TRUE(window.isVisible());

    // The player's choices: a custom game, difficulty 9, the first and last types.
    QTest::mouseClick(control<QRadioButton>(window, "optCustomGame"), Qt::LeftButton);
    window.run([](Engine& en) { SetUpDownValue(en.setup.diff, 9); });
    auto* types = control<QListWidget>(window, "lstWumkinTypes");
    types->item(0)->setCheckState(Qt::Checked);
    types->item(2)->setCheckState(Qt::Checked);

    // A stronger Blob, a renamed second type.
    const std::string enemies = folder + "/Tiny/data/enemy.txt";
    const std::string original = slurp(enemies);
    const std::string versionBefore = e.recording.modHash;
    save(enemies, replaced(replaced(original, "Health,10", "Health,77"), "Bomber", "Bomberino"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.enemyTypes[0].health == 77; }, 3000));
    // The games played from now on are replays of the new version.
    EXPECT_FALSE(versionBefore.empty());
    EXPECT_NE(e.recording.modHash, versionBefore);
    QLabel* status = rig.app->modWatcher().statusLine();
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text().toStdString().rfind("Reloaded enemy.txt", 0), 0u)
        << status->text().toStdString();
    EXPECT_EQ(types->item(1)->text(), "Bomberino");
    EXPECT_EQ(e.setup.wumkinTypes.checked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(types->item(2)->checkState(), Qt::Checked);
    EXPECT_FALSE(e.setup.schemeGame);
    EXPECT_EQ(e.setup.diff.value, 9);
    EXPECT_TRUE(control<QPushButton>(window, "cmdStart")->isEnabled());

    // A save that breaks the MOD keeps the one loaded, and the program.
    fs::remove(folder + "/Tiny/mask/maskbomb.bmp");
    save(enemies, replaced(original, "Health,10", "Health,55"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status->text().startsWith("Not reloaded: data/enemy.txt:23: error: "); },
        3000))
        << status->text().toStdString();
    EXPECT_TRUE(status->text().contains("mask/maskbomb.bmp does not exist"));
    EXPECT_EQ(e.enemyTypes[0].health, 77);
    EXPECT_EQ(types->item(1)->text(), "Bomberino");
    EXPECT_TRUE(rig.dialogs.messages.empty());
    EXPECT_TRUE(rig.ended.empty());

    // While a game runs, a save waits for its end.
    fs::copy_file(folder + "/Tiny/mask/maskblob.bmp", folder + "/Tiny/mask/maskbomb.bmp");
    e.game.running = true;
    save(enemies, replaced(original, "Health,10", "Health,33"));
    QTest::qWait(600);
    EXPECT_EQ(e.enemyTypes[0].health, 77);
    e.game.running = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.enemyTypes[0].health == 33; }, 3000));
}

// A save during a game is read once the player leaves the end panel: the end panel shows the
// finished game's field and meters as it does without a save.
TEST(LiveReload, ASaveDuringAGameWaitsPastTheEndPanel)
{
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods", folder, fs::copy_options::recursive);
    test::AppRig rig(folder);
    QTest::mouseClick(control<QPushButton>(rig.app->selector(), "comLoad"), Qt::LeftButton);
    Engine& e = rig.app->engine();
    FrmPlay& window = rig.app->playWindow();
    QTest::mouseClick(control<QRadioButton>(window, "optCustomGame"), Qt::LeftButton);
    control<QListWidget>(window, "lstWumkinTypes")->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(control<QPushButton>(window, "cmdStart"), Qt::LeftButton);
    ASSERT_TRUE(e.game.running);

    const std::string enemies = folder + "/Tiny/data/enemy.txt";
    save(enemies, replaced(slurp(enemies), "Health,10", "Health,77"));
    QTest::qWait(400);
    QTest::mouseClick(control<QPushButton>(window, "cmdStop"), Qt::LeftButton);
    ASSERT_FALSE(e.game.running);
    const std::string armour = e.healthMeter.text;
    ASSERT_EQ(armour.rfind("Armor: 1x", 0), 0u) << armour;
    QTest::qWait(600);
    EXPECT_TRUE(control<QWidget>(window, "picEnding")->isVisible());
    EXPECT_TRUE(e.field.picForeVisible || e.field.picBackVisible) << "the field is shown";
    EXPECT_EQ(e.healthMeter.text, armour);
    EXPECT_EQ(e.enemyTypes[0].health, 10);

    QTest::mouseClick(control<QPushButton>(window, "comNew"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.enemyTypes[0].health == 77; }, 3000));
}

TEST(LiveReload, KeepsWhatThePanelShowsOverASetUpStoredByAnEarlierGame)
{
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods", folder, fs::copy_options::recursive);
    test::AppRig rig(folder);
    // An earlier game stored a scheme game at difficulty 3 with the second type.
    for (const auto& [key, value] :
         {std::pair{"Game", "Scheme"}, {"Difficulty", "3"}, {"Types", "010"}})
        rig.settings->write("Tiny-Setup", key, value);
    QTest::mouseClick(control<QPushButton>(rig.app->selector(), "comLoad"), Qt::LeftButton);
    Engine& e = rig.app->engine();
    FrmPlay& window = rig.app->playWindow();
    ASSERT_EQ(e.setup.diff.value, 3);

    QTest::mouseClick(control<QRadioButton>(window, "optCustomGame"), Qt::LeftButton);
    window.run([](Engine& en) { SetUpDownValue(en.setup.diff, 9); });
    auto* types = control<QListWidget>(window, "lstWumkinTypes");
    types->item(0)->setCheckState(Qt::Checked);
    types->item(1)->setCheckState(Qt::Unchecked);

    const std::string enemies = folder + "/Tiny/data/enemy.txt";
    save(enemies, replaced(slurp(enemies), "Health,10", "Health,77"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.enemyTypes[0].health == 77; }, 3000));
    EXPECT_FALSE(e.setup.schemeGame);
    EXPECT_EQ(e.setup.diff.value, 9);
    EXPECT_EQ(e.setup.wumkinTypes.checked, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(types->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(control<QRadioButton>(window, "optCustomGame")->isChecked());
}

TEST(LiveReload, FilesTheModDoesNotNameAreNotWatched)
{
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods", folder, fs::copy_options::recursive);
    test::AppRig rig(folder);
    QTest::mouseClick(control<QPushButton>(rig.app->selector(), "comLoad"), Qt::LeftButton);
    Engine& e = rig.app->engine();
    ASSERT_TRUE(rig.app->playWindow().isVisible());
    const std::string version = e.recording.modHash;

    // An unused sparse file of 8 GiB beside the tracks and a note beside the data files,
    // then a save of a named file: the reload names that one alone, and the MOD's version
    // is what it was before the save.
    const std::string enemies = folder + "/Tiny/data/enemy.txt";
    const std::string original = slurp(enemies);
    std::ofstream(folder + "/Tiny/music/huge.mid").close();
    fs::resize_file(folder + "/Tiny/music/huge.mid", 8ull << 30);
    test::writeFile(folder + "/Tiny/data/notes.txt", "to do");
    save(enemies, replaced(original, "Health,10", "Health,77"));
    QLabel* status = rig.app->modWatcher().statusLine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.enemyTypes[0].health == 77; }, 3000));
    // (The MOD's first warning follows after a semicolon.)
    EXPECT_EQ(status->text().section(';', 0, 0).toStdString(), "Reloaded enemy.txt");
    save(enemies, original);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.enemyTypes[0].health == 10; }, 3000));
    EXPECT_EQ(e.recording.modHash, version);
}

} // namespace
} // namespace zb
