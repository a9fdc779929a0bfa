// The MOD editor's window: opened once per MOD from the selector and the Menu, a bundled MOD
// read-only with its copy, typing as one step per file in one history over every file, saving
// byte for byte, a change on disk (both answers), closing with changes, the autosave offered,
// the sprite pane, and the text view's bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <filesystem>

#include "core/engine.h"
#include "shell/editor/mod_document.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/editor/editor_window.h"
#include "ui/editor/shown_text.h"
#include "ui/editor/sprite_pane.h"
#include "ui/frm_mod.h"
#include "ui/frm_play.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::control;
using test::readFile;
using test::writeFile;

const std::string kMods = std::string(ZIMBROOL_FIXTURES) + "/mods";

// The program on the fixture catalogue with a user's folder of its own, the trash kept there.
struct EditorRig {
    EditorRig() : old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        rig = std::make_unique<test::AppRig>(kMods, "", user());
    }
    ~EditorRig()
    {
        rig.reset();
        qputenv("XDG_DATA_HOME", old);
    }
    std::string user() const { return home.filePath("Zimbrool").toStdString(); }
    // Tiny's editor, bundled and read-only.
    EditorWindow& bundled()
    {
        QTest::mouseClick(control<QPushButton>(rig->app->selector(), "comEdit"), Qt::LeftButton);
        EditorWindow* w = rig->app->editorOf("Tiny");
        if (!w || !QTest::qWaitForWindowActive(w))
            throw std::runtime_error("no editor");
        return *w;
    }
    // The user's copy of Tiny, in its editor.
    EditorWindow& copy()
    {
        QTest::mouseClick(control<QPushButton>(bundled(), "comCopy"), Qt::LeftButton);
        EditorWindow* w = rig->app->editorOf("Tiny (2)");
        if (!w || !QTest::qWaitForWindowActive(w))
            throw std::runtime_error("no copy");
        return *w;
    }
    QTemporaryDir home;
    QByteArray old;
    std::unique_ptr<test::AppRig> rig;
};

QString shownName(EditorWindow& w, size_t i)
{
    return control<QListWidget>(w, "lstFiles")->item(int(i))->text();
}

size_t fileAt(const EditorWindow& w, const std::string& name)
{
    return w.document().find(name).value();
}

TEST(EditorWindow, OneEditorPerModABundledOneReadOnlyWithItsCopy)
{
    EditorRig r;
    EditorWindow& w = r.bundled();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowTitle().contains("Tiny")) << w.windowTitle().toStdString();
    EXPECT_TRUE(control<QPlainTextEdit>(w, "txtFile")->isReadOnly());
    EXPECT_FALSE(control<QAction>(w, "actSave")->isEnabled());
    // A second ask shows the same window; so does the Menu of the main window.
    EXPECT_EQ(&r.bundled(), &w);
    QTest::mouseClick(control<QPushButton>(r.rig->app->selector(), "comLoad"), Qt::LeftButton);
    control<QAction>(r.rig->app->playWindow(), "mnuEditMod")->trigger();
    EXPECT_EQ(r.rig->app->editorOf("Tiny"), &w);

    QTest::mouseClick(control<QPushButton>(w, "comCopy"), Qt::LeftButton);
    EditorWindow* mine = r.rig->app->editorOf("Tiny (2)");
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(mine->isVisible());
    EXPECT_FALSE(mine->document().readOnly());
    EXPECT_FALSE(control<QPlainTextEdit>(*mine, "txtFile")->isReadOnly());
    EXPECT_EQ(readFile(mine->document().folder() + "/data/enemy.txt"),
              readFile(kMods + "/Tiny/data/enemy.txt"));
}

TEST(EditorWindow, TypingIsOneStepPerFileAndUndoGoesBackAcrossFiles)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    auto* text = control<QPlainTextEdit>(w, "txtFile");
    const size_t enemy = fileAt(w, "data/enemy.txt"), game = fileAt(w, "data/game.txt");
    const std::string enemyBefore = w.document().file(enemy).held;
    const std::string gameBefore = w.document().file(game).held;

    w.showFile(enemy);
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "12");
    w.showFile(game);
    text->moveCursor(QTextCursor::Start);
    QTest::keyClicks(text, "ab");
    EXPECT_EQ(w.history().count(), 2);
    EXPECT_EQ(w.document().file(enemy).held, enemyBefore + "12");
    EXPECT_EQ(w.document().file(game).held, "ab" + gameBefore);
    EXPECT_EQ(shownName(w, enemy), "data/enemy.txt *");
    EXPECT_EQ(shownName(w, game), "data/game.txt *");

    // Ctrl+Z in the text goes to the window's history, file by file.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.document().file(game).held, gameBefore);
    EXPECT_EQ(shownName(w, game), "data/game.txt");
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.shownFile(), enemy) << "an undo shows the file it changes";
    EXPECT_EQ(text->toPlainText().toStdString(), ShownText(enemyBefore).text().toStdString());
    EXPECT_FALSE(w.document().changed());
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.document().file(enemy).held, enemyBefore + "12");

    // Ctrl+S writes what the editor holds and nothing else.
    const std::string folder = w.document().folder();
    QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readFile(folder + "/data/enemy.txt"), enemyBefore + "12");
    EXPECT_EQ(readFile(folder + "/data/game.txt"), gameBefore);
    EXPECT_EQ(shownName(w, enemy), "data/enemy.txt");
}

TEST(EditorWindow, AChangeOnDiskIsReloadedOrAskedAboutEitherWay)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    auto* text = control<QPlainTextEdit>(w, "txtFile");
    const size_t game = fileAt(w, "data/game.txt");
    const std::string path = w.document().file(game).path;
    w.showFile(game);

    // No changes of ours: the file is read again and shown.
    writeFile(path, "theirs 1\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->toPlainText() == "theirs 1\n"; }, 5000));
    EXPECT_FALSE(w.document().changed());

    const struct {
        int answer;
        std::string kept;
    } cases[] = {{0, "mine theirs 1\n"}, {1, "theirs 2\n"}};
    for (const auto& c : cases) {
        writeFile(path, "theirs 1\n");
        QTest::qWait(400);
        w.readDiskAgain();
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, "mine ");
        r.rig->dialogs.chooseAnswers = {c.answer};
        writeFile(path, "theirs 2\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.rig->dialogs.chooseAnswers.empty(); }, 5000));
        EXPECT_EQ(w.document().file(game).held, c.kept) << c.answer;
        EXPECT_EQ(text->toPlainText().toStdString(), c.kept) << c.answer;
        w.save();
        EXPECT_EQ(readFile(path), c.kept) << c.answer;
    }
}

TEST(EditorWindow, ClosingWithChangesAsksAndTheAutosaveIsOfferedNextTime)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    auto* text = control<QPlainTextEdit>(w, "txtFile");
    const size_t game = fileAt(w, "data/game.txt");
    w.showFile(game);
    QTest::keyClicks(text, "x");
    const ModEntry mod = w.document().mod();
    ASSERT_TRUE(KeepAutosave(r.user(), w.document()));

    r.rig->dialogs.chooseAnswers = {2}; // Cancel
    w.close();
    EXPECT_TRUE(w.isVisible());
    r.rig->dialogs.chooseAnswers = {1}; // Discard
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(FindAutosave(r.user(), mod)) << "discarded, nothing is offered";

    // An autosave left by a run that ended without closing is offered when the MOD opens.
    ModDocument doc = ModDocument::open(mod, r.rig->app->engine().sv.programFolder);
    doc.setText(game, "kept from last time\n");
    ASSERT_TRUE(KeepAutosave(r.user(), doc));
    r.rig->dialogs.confirmAnswers = {true};
    EditorWindow again(r.rig->app->engine(),
                       ModDocument::open(mod, r.rig->app->engine().sv.programFolder));
    EXPECT_EQ(again.document().file(game).held, "kept from last time\n");
    EXPECT_EQ(shownName(again, game), "data/game.txt *");
}

TEST(EditorWindow, ThePicturePaneShowsThePairByWholePixelsAndItsMarks)
{
    EditorRig r;
    EditorWindow& w = r.bundled();
    w.showFile(fileAt(w, "base/baseblob.bmp"));
    auto* pane = control<SpritePane>(w, "paneSprite");
    EXPECT_TRUE(pane->isVisible());
    const QSize base = control<QLabel>(w, "imgBase")->pixmap().size();
    ASSERT_FALSE(base.isEmpty());
    control<QSpinBox>(w, "spnZoom")->setValue(6);
    EXPECT_EQ(control<QLabel>(w, "imgBase")->pixmap().size(), base / 2 * 6);
    EXPECT_EQ(pane->marks(), "");
    EXPECT_TRUE(control<QLabel>(w, "lblSize")->text().endsWith("pixels"));
    // A picture of no pair: its mask is missing.
    w.showFile(fileAt(w, "base/wiz.bmp"));
    EXPECT_EQ(pane->marks(), "The mask picture is missing or cannot be read.");
}

TEST(ShownText, AnEditChangesOnlyItsOwnBytes)
{
    const struct {
        const char* what;
        std::string bytes;
        int at; // where the text is typed, in shown characters
        const char* typed;
        std::string expected;
    } cases[] = {
        {"CR LF lines stay", "a,1\r\nb,2\r\n", 4, "x\ny", "a,1\r\nx\r\nyb,2\r\n"},
        {"LF lines stay", "a,1\nb,2\n", 3, "\n", "a,1\n\nb,2\n"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "\xC3\xA9t\xC3\xA9\n",
         1, "\xE2\x82\xAC",
         "\xEF\xBB\xBF"
         "\xC3\xA9\xE2\x82\xAC"
         "t\xC3\xA9\n"},
        {"Windows-1252 stays", "caf\xE9,1\r\n", 4, "\xC3\xA9", "caf\xE9\xE9,1\r\n"},
        {"an undefined Windows-1252 byte elsewhere", "\x81,\xE9\n", 3, "\xE2\x82\xAC",
         "\x81,\xE9\x80\n"},
        {"mixed line ends elsewhere", "a\r\nb\nc\r\n", 5, "!", "a\r\nb\nc!\r\n"},
    };
    for (const auto& c : cases) {
        const ShownText shown(c.bytes);
        QString now = shown.text();
        now.insert(c.at, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown.edited(now), c.expected) << c.what;
        EXPECT_EQ(shown.edited(shown.text()), c.bytes) << c.what << ": unchanged";
    }
    // A deletion across a CR LF takes both bytes.
    const ShownText lines("ab\r\ncd");
    EXPECT_EQ(lines.edited("abcd"), "abcd");
}

} // namespace
} // namespace zb
