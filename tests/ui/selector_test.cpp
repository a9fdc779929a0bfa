// The MOD selector window: its arrows, missing folders, a broken index or icon, and a MOD
// that cannot load.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "platform/qt/qt_services.h"
#include "shell/catalogue.h"
#include "support/fakes.h"
#include "ui/app.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_mod.h"
#include "ui/frm_play.h"

namespace zb {
namespace {

// These tests drive the whole application through simulated mouse clicks and read back what a
// player would see: labels, arrows, recorded message boxes and stored settings. Each test picks or
// writes a folder with an index.txt, builds an AppRig on it and then clicks comLeft, comRight,
// comLoad or comExit on the selector. The start itself already shows a MOD and may raise messages,
// so files and the remembered choice must be in place before the rig is built. shown() condenses
// the window into one value, so that each step is checked by a single comparison.
const std::string kCatalogue = std::string(ZIMBROOL_FIXTURES) + "/catalogue";

using test::AppRig;
using test::control;

// The number is the label's text, counted from 1, while the remembered LastMod counts from 0. The
// two flags tell whether an arrow can be clicked, not whether it is drawn.
struct Shown {
    std::string name, number;
    bool left, right;
    bool operator==(const Shown&) const = default;
};

// The widgets are read at the moment of the call, so a result taken before a click says nothing
// about the window after it.
Shown shown(const FrmMod& m)
{
    return {control<QLabel>(m, "lblName")->text().toStdString(),
            control<QLabel>(m, "lblNum")->text().toStdString(),
            control<QPushButton>(m, "comLeft")->isEnabled(),
            control<QPushButton>(m, "comRight")->isEnabled()};
}

TEST(SelectorWindow, ArrowsFollowThePositionAndOnlyRunRemembers)
{
    {
        // The second argument is the remembered LastMod. It counts from 0, so "2" opens the third
        // MOD, shown as number "3" with nothing to its right.
        AppRig rig(kCatalogue, "2");
        FrmMod& m = rig.app->selector();
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(shown(m), (Shown{"Gamma, with comma", "3", true, false}));
        EXPECT_FALSE(control<QLabel>(m, "imgIcon")->pixmap().isNull());

        auto* left = control<QPushButton>(m, "comLeft");
        // mouseClick delivers its events before it returns, so the window can be read on the next
        // line without waiting.
        QTest::mouseClick(left, Qt::LeftButton);
        EXPECT_EQ(shown(m), (Shown{"Beta, the second", "2", true, true}));
        QTest::mouseClick(left, Qt::LeftButton);
        EXPECT_EQ(shown(m), (Shown{"Alpha MOD", "1", false, true}));
        QTest::mouseClick(control<QPushButton>(m, "comRight"), Qt::LeftButton);
        EXPECT_EQ(shown(m), (Shown{"Beta, the second", "2", true, true}));

        QTest::mouseClick(control<QPushButton>(m, "comExit"), Qt::LeftButton);
        // The list holds one exit code for each end reported, so this also proves that Exit ends
        // the application once only.
        EXPECT_EQ(rig.ended, std::vector<int>{0});
        EXPECT_EQ(rig.stored("Mods", "LastMod"), "2") << "stepping and Exit leave the choice alone";
    }
    // Run MOD stores the MOD it runs.
    namespace fs = std::filesystem;
    // The temporary folder is declared before the rig and therefore destroyed after it, so the
    // MOD's files exist as long as the application runs.
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    for (const char* name : {"First", "Second"})
        fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny", folder + "/" + name,
                 fs::copy_options::recursive);
    test::writeFile(folder + "/index.txt", "Two MODs\n\n2\n\nFirst\nFirst\nFirst\\icon.bmp\n"
                                           "\nSecond\nSecond\nSecond\\icon.bmp\n");
    AppRig rig(folder, "0");
    FrmMod& m = rig.app->selector();
    QTest::mouseClick(control<QPushButton>(m, "comRight"), Qt::LeftButton);
    // The window is on the second MOD by now, but the arrow must not have written that position.
    EXPECT_EQ(rig.stored("Mods", "LastMod"), "0");
    QTest::mouseClick(control<QPushButton>(m, "comLoad"), Qt::LeftButton);
    ASSERT_TRUE(rig.app->playWindow().isVisible());
    // Both folders hold the same files, so only the name from the index can tell which entry was
    // run.
    EXPECT_EQ(rig.app->engine().game.modName, "Second");
    EXPECT_EQ(rig.stored("Mods", "LastMod"), "1");
}

TEST(SelectorWindow, OneModDisablesBothArrows)
{
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    test::writeFile(folder + "/index.txt", "One MOD only\n\n1\n\nSolo\nsolo\nsolo\\icon.bmp\n");
    // copy_file does not create the folder it copies into, so this has to come first.
    std::filesystem::create_directories(folder + "/solo");
    std::filesystem::copy_file(kCatalogue + "/Gamma/icon.bmp", folder + "/solo/icon.bmp",
                               std::filesystem::copy_options::overwrite_existing);
    // The remembered "5" lies beyond a list of one MOD. The selector must still open on a listed
    // entry, here number "1", which is both first and last.
    AppRig rig(folder, "5");
    EXPECT_EQ(shown(rig.app->selector()), (Shown{"Solo", "1", false, false}));
}

// A listed MOD whose folder is gone: the unzip message, at the start and when stepped onto,
// and the selector stays for the other MODs.
TEST(SelectorWindow, AMissingFolderShowsTheUnzipMessageAndTheSelectorStays)
{
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    // The name and the folder differ on purpose: the message has to name GoneFolder, while the
    // label shows Gone.
    test::writeFile(folder + "/index.txt", "Two\n\n2\n\nGone\nGoneFolder\nGoneFolder\\icon.bmp\n"
                                           "\nSolo\nsolo\nsolo\\icon.bmp\n");
    std::filesystem::create_directories(folder + "/solo");
    std::filesystem::copy_file(kCatalogue + "/Gamma/icon.bmp", folder + "/solo/icon.bmp");
    AppRig rig(folder);
    const std::string unzip = "Please unzip the file GoneFolder.zip into the Zimbrool Directory.";
    // An ASSERT, because the next lines index into the list and would read past its end if no
    // message had come.
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_EQ(rig.dialogs.messages[0].text, unzip);
    EXPECT_TRUE(rig.dialogs.messages[0].error);
    FrmMod& m = rig.app->selector();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(shown(m), (Shown{"Gone", "1", false, true}));

    QTest::mouseClick(control<QPushButton>(m, "comRight"), Qt::LeftButton);
    EXPECT_EQ(shown(m), (Shown{"Solo", "2", true, false}));
    QTest::mouseClick(control<QPushButton>(m, "comLeft"), Qt::LeftButton);
    // The total also covers the step onto Solo: one message from the start and one from coming
    // back to Gone leave none for the MOD whose folder exists.
    ASSERT_EQ(rig.dialogs.messages.size(), 2u);
    EXPECT_EQ(rig.dialogs.messages[1].text, unzip);
    EXPECT_EQ(shown(m), (Shown{"Gone", "1", false, true}));
    EXPECT_TRUE(rig.ended.empty());
    EXPECT_FALSE(rig.app->ended());
}

// A user's index that cannot be read: one box at the start, then the selector with the bundled
// MODs. A user's MOD whose folder is gone is named with one kind of separator.
TEST(SelectorWindow, ABrokenUserIndexIsReportedOnceAndTheBundledModsStay)
{
    QTemporaryDir data;
    const std::string user = data.path().toStdString() + "/Zimbrool";
    test::writeFile(user + "/index.txt", "mine\n\ngarbage\n");
    AppRig rig(kCatalogue, "", user);
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_EQ(rig.dialogs.messages[0].text,
              "Your own MODs' index cannot be read, so only the bundled MODs are listed.\n\n" +
                  user + "/index.txt:3: read \"garbage\" where the number of MODs (a whole " +
                  "number from 0 to 998) was expected");
    FrmMod& m = rig.app->selector();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(shown(m), (Shown{"Alpha MOD", "1", false, true}));
    QTest::mouseClick(control<QPushButton>(m, "comRight"), Qt::LeftButton);
    EXPECT_EQ(shown(m), (Shown{"Beta, the second", "2", true, true}));
    EXPECT_TRUE(rig.ended.empty());

    // The index is rewritten for a second application start. The three bundled MODs come first in
    // the list, so the user's only MOD has position 3 counted from 0 and is shown as "4".
    test::writeFile(user + "/index.txt", "mine\n\n1\n\nMine\nNoSuchFolder\nNoSuchFolder\\i.bmp\n");
    AppRig second(kCatalogue, "3", user);
    ASSERT_EQ(second.dialogs.messages.size(), 1u);
    // For a user's MOD the message gives the full path, unlike the bare folder name of a bundled
    // one, and joins it with a forward slash although the index writes backslashes.
    EXPECT_EQ(second.dialogs.messages[0].text,
              "Please unzip the file " + user + "/NoSuchFolder.zip into the Zimbrool Directory.");
    EXPECT_EQ(shown(second.app->selector()), (Shown{"Mine", "4", true, false}));
}

// A user's MOD named like a bundled one says, under its name, what the two share; the rows
// below make room for it and take it back on the next MOD.
TEST(SelectorWindow, AUsersModNamedLikeABundledOneIsToldUnderItsName)
{
    QTemporaryDir data;
    const std::string user = data.path().toStdString() + "/Zimbrool";
    // The copy below creates only the last folder of its target, so the user's folder must exist
    // before it.
    std::filesystem::create_directories(user);
    std::filesystem::copy(kCatalogue + "/Alpha", user + "/Alpha");
    test::writeFile(user + "/index.txt", "mine\n\n1\n\nAlpha MOD\nAlpha\nAlpha\\Icon.bmp\n");
    AppRig rig(kCatalogue, "0", user);
    FrmMod& m = rig.app->selector();
    auto* warning = control<QLabel>(m, "lblWarning");
    auto* run = control<QPushButton>(m, "comLoad");
    // The bundled Alpha MOD shares the name too, but the warning belongs to the user's copy alone.
    EXPECT_TRUE(warning->isHidden());
    // Height and button position are taken while the warning is hidden. The checks below compare
    // against them, so no pixel value is fixed here.
    const int plainHeight = m.height();
    const int plainRunTop = run->y();

    auto* right = control<QPushButton>(m, "comRight");
    // The right arrow goes dead on the last MOD, which ends the loop on the user's entry without
    // counting the bundled ones.
    while (right->isEnabled())
        QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(warning->text().toStdString(), kSharedNameWarning);
    EXPECT_GE(run->y(), warning->geometry().bottom()) << "Run MOD sits below the warning";
    // The window must grow by exactly the distance the button moved down, or the rows under the
    // warning would be cut off or leave a gap.
    EXPECT_EQ(m.height() - plainHeight, run->y() - plainRunTop);
    // heightForWidth gives the height the wrapped text needs at the label's present width.
    EXPECT_GE(warning->height(), warning->heightForWidth(warning->width())) << "the text fits";

    QTest::mouseClick(control<QPushButton>(m, "comLeft"), Qt::LeftButton);
    EXPECT_TRUE(warning->isHidden());
    EXPECT_EQ(m.height(), plainHeight);
    EXPECT_EQ(run->y(), plainRunTop);
}

// Stepping onto a MOD whose folder is there but whose icon is broken: the icon's line in
// index.txt and its file, not the unzip message.
TEST(SelectorWindow, ABrokenIconIsToldAtItsIndexLine)
{
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    test::writeFile(folder + "/index.txt",
                    "Two\n\n2\n\nSolo\nsolo\nsolo\\icon.bmp\n\nBad\nbad\nbad\\icon.bmp\n");
    std::filesystem::create_directories(folder + "/solo");
    std::filesystem::copy_file(kCatalogue + "/Gamma/icon.bmp", folder + "/solo/icon.bmp");
    // The file exists and starts with the two letters of a bitmap, so what fails is decoding the
    // picture, not finding it.
    test::writeFile(folder + "/bad/icon.bmp", "BM not a picture");
    AppRig rig(folder);
    QTest::mouseClick(control<QPushButton>(rig.app->selector(), "comRight"), Qt::LeftButton);
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_EQ(rig.dialogs.messages[0].text,
              "The MOD cannot be loaded.\n\n" + folder +
                  "/index.txt:11: the icon of MOD \"Bad\", " + folder +
                  "/bad/icon.bmp, is missing or cannot be decoded as a picture");
    // The selector stays, on the broken MOD with its arrows right.
    EXPECT_TRUE(rig.ended.empty());
    EXPECT_EQ(shown(rig.app->selector()), (Shown{"Bad", "2", true, false}));
}

// A MOD that cannot be loaded, run from the selector: its report in a box, then the selector
// again, usable: the next MOD runs.
TEST(SelectorWindow, AModThatCannotLoadComesBackToTheSelectorWithItsReport)
{
    namespace fs = std::filesystem;
    QTemporaryDir program;
    const std::string folder = program.path().toStdString();
    for (const char* name : {"Broken", "Tiny"})
        fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny", folder + "/" + name,
                 fs::copy_options::recursive);
    // Only a picture needed for the game is removed. Folder and icon stay, so the selector opens
    // without a message and the failure comes from Run MOD.
    fs::remove(folder + "/Broken/mask/maskbomb.bmp");
    test::writeFile(folder + "/index.txt", "Two MODs\n\n2\n\nBroken\nBroken\nBroken\\icon.bmp\n"
                                           "\nTiny\nTiny\nTiny\\icon.bmp\n");
    AppRig rig(folder);
    FrmMod& m = rig.app->selector();
    QTest::mouseClick(control<QPushButton>(m, "comLoad"), Qt::LeftButton);

    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_TRUE(rig.dialogs.messages[0].error);
    // rfind with position 0 can match only at the very start, so this is a test for the beginning
    // of the text. The rest of the path is left open.
    EXPECT_EQ(
        rig.dialogs.messages[0].text.rfind("The MOD cannot be loaded.\n\n" + folder + "/Broken", 0),
        0u)
        << rig.dialogs.messages[0].text;
    EXPECT_NE(rig.dialogs.messages[0].text.find(
                  "/data/enemy.txt:23: error: picture \"bomb.bmp\": mask/maskbomb.bmp does not "
                  "exist [item 2]"),
              std::string::npos)
        << rig.dialogs.messages[0].text;
    EXPECT_TRUE(rig.ended.empty());
    EXPECT_TRUE(m.isVisible());
    EXPECT_FALSE(rig.app->playWindow().isVisible());
    EXPECT_EQ(shown(m), (Shown{"Broken", "1", false, true}));

    QTest::mouseClick(control<QPushButton>(m, "comRight"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(m, "comLoad"), Qt::LeftButton);
    // Still the one message from the broken MOD: the second run added none.
    EXPECT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_TRUE(rig.app->playWindow().isVisible());
    EXPECT_FALSE(m.isVisible());
}

} // namespace
} // namespace zb
