// MODs in and out through the windows: a dropped archive installed, a new MOD made, a MOD
// packed, and the unzip message offering its zip.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "core/engine.h"
#include "platform/files.h"
#include "shell/catalogue.h"
#include "shell/install.h"
#include "support/archive_maker.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_mod.h"
#include "ui/frm_play.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::control;
using test::readFile;

const std::string kMods = std::string(ZIMBROOL_FIXTURES) + "/mods";

// The trash of the freedesktop.org layout goes to a temporary data folder, not the user's.
struct DataHome {
    DataHome() : old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", dir.path().toUtf8()); }
    ~DataHome() { qputenv("XDG_DATA_HOME", old); }
    QTemporaryDir dir;
    QByteArray old;
    std::string path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
};

// Drops the files on the widget as a file manager does; whether the drag was taken.
bool dropFiles(QWidget* target, const std::vector<std::string>& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& p : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(p));
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

std::string shownName(const FrmMod& m)
{
    return control<QLabel>(m, "lblName")->text().toStdString();
}

TEST(ModTravelWindow, ADroppedArchiveIsInstalledShownRunAndRemoved)
{
    DataHome home;
    const std::string user = home.path("Zimbrool");
    test::AppRig rig(kMods, "", user);
    FrmMod& m = rig.app->selector();
    ASSERT_EQ(shownName(m), "Tiny");

    // Text dragged from an editor is not taken.
    QMimeData text;
    text.setText("Tiny.zip");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m, &enter);
    EXPECT_FALSE(enter.isAccepted());

    // A hostile archive is refused with the entry named, and nothing changes.
    const std::string evil = home.path("evil.zip");
    test::writeArchive(evil, {{"Tiny/../../evil.txt", "x"}});
    ASSERT_TRUE(dropFiles(&m, {evil}));
    ASSERT_FALSE(rig.dialogs.messages.empty());
    EXPECT_TRUE(rig.dialogs.messages.back().error);
    EXPECT_NE(rig.dialogs.messages.back().text.find("\"Tiny/../../evil.txt\" is refused"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(UserIndexPath(user)));
    EXPECT_EQ(shownName(m), "Tiny");

    // The bundled "Tiny" is there: the box offers to keep both (no replacing a bundled MOD).
    const std::string zip = home.path("Tiny.zip");
    test::writeArchive(zip, test::entriesOf(kMods + "/Tiny", "Tiny/"));
    ASSERT_TRUE(dropFiles(&m, {zip}));
    ASSERT_GE(rig.dialogs.messages.size(), 2u);
    const auto& asked = rig.dialogs.messages[rig.dialogs.messages.size() - 2];
    EXPECT_EQ(asked.text, "A MOD named \"Tiny\" is already installed. Keep both, or cancel?");
    EXPECT_FALSE(rig.dialogs.messages.back().error) << rig.dialogs.messages.back().text;
    EXPECT_EQ(shownName(m), "Tiny (2)");
    EXPECT_EQ(control<QLabel>(m, "lblNum")->text(), "2");

    QTest::mouseClick(control<QPushButton>(m, "comLoad"), Qt::LeftButton);
    EXPECT_TRUE(rig.app->playWindow().isVisible());
    EXPECT_EQ(rig.app->engine().game.modName, "Tiny (2)");
    EXPECT_EQ(fs::path(resolvePath(rig.app->engine().game.modPath)).parent_path(),
              fs::path(user) / "Tiny-2");

    // "Pack MOD..." in the Menu writes the loaded MOD to the zip the user names.
    const std::string packed = home.path("packed.zip");
    rig.dialogs.fileAnswers = {packed};
    control<QAction>(rig.app->playWindow(), "mnuPack")->trigger();
    // Tiny's warnings come first, then what was done.
    EXPECT_TRUE(rig.dialogs.messages.back().text.ends_with("\nPacked \"Tiny (2)\" into \"" +
                                                           packed + "\"."))
        << rig.dialogs.messages.back().text;
    EXPECT_TRUE(fs::exists(packed));

    // Dropped on the main window it installs too, and the selector lists it once shown.
    ASSERT_TRUE(dropFiles(&rig.app->playWindow(), {kMods + "/Tiny"}));
    EXPECT_EQ(rig.app->engine().game.modName, "Tiny (2)") << "the loaded MOD stays";
    rig.app->showSelector();
    EXPECT_EQ(shownName(m), "Tiny (3)");

    rig.dialogs.confirmAnswers = {true};
    QTest::mouseClick(control<QPushButton>(m, "comRemove"), Qt::LeftButton);
    EXPECT_EQ(shownName(m), "Tiny (2)");
    EXPECT_FALSE(fs::exists(user + "/Tiny-3"));
    EXPECT_TRUE(fs::exists(home.path("Trash/files/Tiny-3/iface.txt")));
    EXPECT_EQ(ReadIndexFile(UserIndexPath(user)).size(), 1u);
}

TEST(ModTravelWindow, NewModIsNamedListedAndOpenedInTheMainWindow)
{
    DataHome home;
    const std::string user = home.path("Zimbrool");
    test::AppRig rig(kMods, "", user);
    FrmMod& m = rig.app->selector();

    // A name that climbs out is refused with the reason, and nothing is made.
    rig.dialogs.inputAnswers = {std::string("../Evil")};
    QTest::mouseClick(control<QPushButton>(m, "comNew"), Qt::LeftButton);
    ASSERT_FALSE(rig.dialogs.messages.empty());
    EXPECT_TRUE(rig.dialogs.messages.back().error);
    EXPECT_EQ(rig.dialogs.messages.back().text,
              "A MOD cannot be named \"../Evil\": \"/\" cannot be part of a folder's name.");
    EXPECT_FALSE(fs::exists(UserIndexPath(user)));
    EXPECT_TRUE(m.isVisible());
    EXPECT_FALSE(rig.app->playWindow().isVisible());

    // The name offered is one no MOD has; taken as it is, the MOD is made, listed and opened.
    QTest::mouseClick(control<QPushButton>(m, "comNew"), Qt::LeftButton);
    ASSERT_GE(rig.dialogs.messages.size(), 2u);
    EXPECT_EQ(rig.dialogs.messages[rig.dialogs.messages.size() - 2].title, "New MOD");
    EXPECT_TRUE(rig.dialogs.messages.back().text.starts_with("Made the new MOD \"My MOD\" in \"" +
                                                             user + "/My MOD\"."))
        << rig.dialogs.messages.back().text;
    const std::vector<IndexEntry> index = ReadIndexFile(UserIndexPath(user));
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].name, "My MOD");
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(rig.app->playWindow().isVisible());
    EXPECT_EQ(rig.app->engine().game.modName, "My MOD");
    EXPECT_EQ(control<QPushButton>(rig.app->playWindow(), "cmdStart")->text(), "&START!");

    // Back in the selector, the next new MOD is offered a name of its own.
    rig.app->showSelector();
    EXPECT_EQ(shownName(m), "My MOD");
    QTest::mouseClick(control<QPushButton>(m, "comNew"), Qt::LeftButton);
    EXPECT_EQ(rig.app->engine().game.modName, "My MOD (2)");
    EXPECT_EQ(ReadIndexFile(UserIndexPath(user)).size(), 2u);
}

TEST(ModTravelWindow, TheUnzipMessageOffersToInstallTheZipItNames)
{
    DataHome home;
    const std::string user = home.path("Zimbrool");
    // Listed in the user's index, their folders not unpacked: Comet's zip lies beside it.
    test::writeFile(UserIndexPath(user), UserIndexText({{"Comet", "Comet", "Comet\\icon.bmp"},
                                                        {"Gone", "Gone", "Gone\\icon.bmp"}}));
    test::writeArchive(user + "/Comet.zip", test::entriesOf(kMods + "/Tiny", "Comet/"));
    const auto unzip = [&user](const std::string& folder) {
        return "Please unzip the file " + user + "/" + folder + // one kind of separator
               ".zip into the Zimbrool Directory.";
    };

    // Without a zip the message is as it always was.
    test::AppRig rig(kMods, "2", user);
    FrmMod& m = rig.app->selector();
    ASSERT_FALSE(rig.dialogs.messages.empty());
    EXPECT_EQ(rig.dialogs.messages.back().text, unzip("Gone"));
    EXPECT_TRUE(rig.dialogs.messages.back().error);
    EXPECT_TRUE(rig.dialogs.offers.empty());

    // With one, the same message offers to install it; OK installs nothing.
    QTest::mouseClick(control<QPushButton>(m, "comLeft"), Qt::LeftButton);
    EXPECT_EQ(rig.dialogs.messages.back().text, unzip("Comet"));
    EXPECT_EQ(rig.dialogs.offers, std::vector<std::string>{"Install it now"});
    EXPECT_FALSE(fs::exists(user + "/Comet"));

    // Run MOD meets the message again; "Install it now" installs the zip through the asking
    // (Replace takes the listing's place) and the selector shows the MOD ready to run.
    rig.dialogs.offerAnswers = {true};
    QTest::mouseClick(control<QPushButton>(m, "comLoad"), Qt::LeftButton);
    EXPECT_EQ(rig.dialogs.offers.size(), 2u);
    EXPECT_TRUE(rig.ended.empty());
    // The listing has no folder: nothing goes to the trash, and the box says so.
    const auto asked = std::find_if(rig.dialogs.messages.begin(), rig.dialogs.messages.end(),
                                    [](const auto& shown) { return shown.title == "Install MOD"; });
    ASSERT_NE(asked, rig.dialogs.messages.end());
    EXPECT_EQ(asked->text, "A MOD named \"Comet\" is listed, but its folder is missing. Replace "
                           "the listing, keep both, or cancel?");
    const std::vector<IndexEntry> index = ReadIndexFile(UserIndexPath(user));
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[1].name, "Comet");
    EXPECT_EQ(readFile(user + "/Comet/data/enemy.txt"), readFile(kMods + "/Tiny/data/enemy.txt"));
    EXPECT_TRUE(m.isVisible());
    EXPECT_FALSE(rig.app->playWindow().isVisible());
    EXPECT_EQ(shownName(m), "Comet");
    EXPECT_EQ(control<QLabel>(m, "lblNum")->text(), "3");

    QTest::mouseClick(control<QPushButton>(m, "comLoad"), Qt::LeftButton);
    EXPECT_TRUE(rig.app->playWindow().isVisible());
    EXPECT_EQ(rig.app->engine().game.modName, "Comet");
}

} // namespace
} // namespace zb
