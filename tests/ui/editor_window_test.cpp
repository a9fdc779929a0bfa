// The MOD editor's window: opened once per MOD from the selector and the Menu, a bundled MOD
// read-only with its copy, typing as one step per file in one history over every file, saving
// byte for byte, a change on disk (both answers), closing with changes, the autosave offered,
// the sprite pane, and the text view's bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <filesystem>

#include "content/data_text.h"
#include "core/engine.h"
#include "platform/libarchive_archives.h"
#include "platform/trash.h"
#include "shell/editor/mod_document.h"
#include "shell/install.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/editor/editor_window.h"
#include "ui/editor/shown_text.h"
#include "ui/editor/sprite_pane.h"
#include "ui/frm_mod.h"
#include "ui/frm_play.h"
#include "ui/playtest_window.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::control;
using test::readFile;
using test::writeFile;

// Drives the MOD editor through its own buttons, keys and tables, and compares three things: the
// text the document holds, the bytes on disk and what the widgets show. The rig starts the program
// on the fixture MODs with a user's folder of its own; the read-only tests take Tiny's own editor,
// the editing ones go on from there to the copy "Tiny (2)". Answers to modal questions are queued
// before the action that asks, and an emptied queue proves that it asked. Edits and checks finish
// through the event loop, so the tests wait for them before they read results. The last test needs
// no window: it checks the mapping between shown text and stored bytes.
const std::string kMods = std::string(ZIMBROOL_FIXTURES) + "/mods";

// The program on the fixture catalogue with a user's folder of its own, the trash kept there.
struct EditorRig {
    // The old value is kept first, then the variable points into the temporary home before the
    // program starts, so whatever looks up the user's data folder while it runs finds the
    // temporary one.
    EditorRig() : old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        rig = std::make_unique<test::AppRig>(kMods, "", user());
    }
    // The program goes before the variable is put back. Members are destroyed after this body, so
    // without the explicit reset the windows would still be closing down with the real data folder
    // in the environment.
    ~EditorRig()
    {
        rig.reset();
        qputenv("XDG_DATA_HOME", old);
    }
    // The program gets this folder at its start, and the autosave and play-test checks name it
    // again, so both sides look in the same place.
    std::string user() const { return home.filePath("Zimbrool").toStdString(); }
    // Tiny's editor, bundled and read-only.
    EditorWindow& bundled()
    {
        // The Edit button works on the selector's current MOD, which on this catalogue, with no
        // last MOD stored, is Tiny. Pressing it again brings back the window already open, so a
        // test may call this more than once.
        QTest::mouseClick(control<QPushButton>(rig->app->selector(), "comEdit"), Qt::LeftButton);
        EditorWindow* w = rig->app->editorOf("Tiny");
        // Key events and focusWidget() depend on an active window, hence the wait. Failure is
        // thrown because the ASSERT macros of GoogleTest return void and cannot be used in a
        // function that returns a reference.
        if (!w || !QTest::qWaitForWindowActive(w))
            throw std::runtime_error("no editor");
        return *w;
    }
    // The user's copy of Tiny, in its editor.
    EditorWindow& copy()
    {
        // Goes through bundled(), so each call presses Copy once more. Take the reference once per
        // rig and keep it.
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

// Row i of the file list is file i of the document. The text is the relative name, followed by "
// *" while that file has unsaved changes.
QString shownName(EditorWindow& w, size_t i)
{
    return control<QListWidget>(w, "lstFiles")->item(int(i))->text();
}

// The index serves both the document and the file list. A name the MOD does not have makes value()
// throw, which fails the test instead of going on with a wrong file.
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
    // The Menu entry edits the MOD that is loaded, so Tiny is loaded from the selector first; then
    // both ways in must lead to the same window.
    QTest::mouseClick(control<QPushButton>(r.rig->app->selector(), "comLoad"), Qt::LeftButton);
    control<QAction>(r.rig->app->playWindow(), "mnuEditMod")->trigger();
    EXPECT_EQ(r.rig->app->editorOf("Tiny"), &w);

    QTest::mouseClick(control<QPushButton>(w, "comCopy"), Qt::LeftButton);
    EditorWindow* mine = r.rig->app->editorOf("Tiny (2)");
    ASSERT_NE(mine, nullptr);
    // The copy takes the place of the read-only window: one is hidden as the other appears.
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
    // Four keys make two steps: "1" and "2" merge, as do "a" and "b", and the change of file
    // between them starts a new step.
    EXPECT_EQ(w.history().count(), 2);
    EXPECT_EQ(w.document().file(enemy).held, enemyBefore + "12");
    EXPECT_EQ(w.document().file(game).held, "ab" + gameBefore);
    EXPECT_EQ(shownName(w, enemy), "data/enemy.txt *");
    EXPECT_EQ(shownName(w, game), "data/game.txt *");

    // Ctrl+Z in the text goes to the window's history, file by file.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    // The newest step goes first, so game.txt loses "ab" while enemy.txt keeps "12". The star goes
    // with the change, since the file again equals its saved text.
    EXPECT_EQ(w.document().file(game).held, gameBefore);
    EXPECT_EQ(shownName(w, game), "data/game.txt");
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.shownFile(), enemy) << "an undo shows the file it changes";
    // The bytes may hold CR LF where the widget has a single line feed, so the widget is compared
    // with the shown form of the bytes, not with the bytes themselves.
    EXPECT_EQ(text->toPlainText().toStdString(), ShownText(enemyBefore).text().toStdString());
    EXPECT_FALSE(w.document().changed());
    // One redo brings back the older step alone. From here enemy.txt is changed and game.txt is
    // not, which is the state the save below is checked against.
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
    // The window notices the write by itself while the event loop runs; no call asks it to look.
    // With nothing unsaved there is nothing to lose, so no answer is queued.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->toPlainText() == "theirs 1\n"; }, 5000));
    EXPECT_FALSE(w.document().changed());

    const struct {
        // The index of the button chosen in the question: 0 keeps the editor's text, 1 takes the
        // file on disk. Typing "mine " before "theirs 1" and then writing "theirs 2" from outside
        // leaves "mine theirs 1" for 0 and "theirs 2" for 1.
        int answer;
        std::string kept;
    } cases[] = {{0, "mine theirs 1\n"}, {1, "theirs 2\n"}};
    for (const auto& c : cases) {
        // Both rounds must start from the same unchanged text, though the first round saved its
        // own result. The wait lets the window's own notice of this write pass, and the explicit
        // read makes sure the text is held before typing begins; a late notice would otherwise use
        // up the answer meant for the second write.
        writeFile(path, "theirs 1\n");
        QTest::qWait(400);
        w.readDiskAgain();
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, "mine ");
        // Queued before the write, because the question comes up inside the event loop of the wait
        // below. The queue running empty is the sign that it was asked.
        r.rig->dialogs.chooseAnswers = {c.answer};
        writeFile(path, "theirs 2\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.rig->dialogs.chooseAnswers.empty(); }, 5000));
        EXPECT_EQ(w.document().file(game).held, c.kept) << c.answer;
        EXPECT_EQ(text->toPlainText().toStdString(), c.kept) << c.answer;
        // Saving after the answer must write the version chosen, even where the file on disk has
        // meanwhile become another one.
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
    // Taken by value, since it is used to look for the autosave and to open the MOD again after
    // the window has closed.
    const ModEntry mod = w.document().mod();
    // Written directly instead of waiting for the editor to do it, so that there surely is an
    // autosave for Discard to remove.
    ASSERT_TRUE(KeepAutosave(r.user(), w.document()));

    // Cancel leaves the window open with its change, so the next close has to ask again and takes
    // the next answer.
    r.rig->dialogs.chooseAnswers = {2}; // Cancel
    w.close();
    EXPECT_TRUE(w.isVisible());
    r.rig->dialogs.chooseAnswers = {1}; // Discard
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(FindAutosave(r.user(), mod)) << "discarded, nothing is offered";

    // An autosave left by a run that ended without closing is offered when the MOD opens.
    ModDocument doc = ModDocument::open(mod, r.rig->app->engine().sv.programFolder);
    // The index comes from the first window's document. It holds here because the same folder is
    // opened again with the same files in it.
    doc.setText(game, "kept from last time\n");
    ASSERT_TRUE(KeepAutosave(r.user(), doc));
    // The offer is made while the window is being constructed: the text is checked right after it
    // with no event loop in between, so the answer must be waiting beforehand.
    r.rig->dialogs.confirmAnswers = {true};
    EditorWindow again(r.rig->app->engine(),
                       ModDocument::open(mod, r.rig->app->engine().sv.programFolder));
    EXPECT_EQ(again.document().file(game).held, "kept from last time\n");
    // Text taken from an autosave counts as unsaved: the file on disk still has the old bytes
    // until the user saves.
    EXPECT_EQ(shownName(again, game), "data/game.txt *");
}

TEST(EditorWindow, ThePicturePaneShowsThePairByWholePixelsAndItsMarks)
{
    EditorRig r;
    EditorWindow& w = r.bundled();
    w.showFile(fileAt(w, "base/baseblob.bmp"));
    auto* pane = control<SpritePane>(w, "paneSprite");
    EXPECT_TRUE(pane->isVisible());
    auto* image = pane->findChild<QLabel*>("imgBase");
    const QSize base = image->pixmap().size();
    ASSERT_FALSE(base.isEmpty());
    pane->findChild<QSpinBox*>("spnZoom")->setValue(6);
    // The pane opens at twice the size, so half of the first pixmap is one screen pixel per
    // picture pixel. A picture 16 wide would show 32 at first and 96 at zoom 6.
    EXPECT_EQ(image->pixmap().size(), base / 2 * 6);
    EXPECT_EQ(pane->marks(), "");
    EXPECT_TRUE(pane->findChild<QLabel*>("lblSize")->text().endsWith("pixels"));
    // A picture of no pair: its mask is missing.
    w.showFile(fileAt(w, "base/wiz.bmp"));
    EXPECT_EQ(pane->marks(), "The mask picture is missing or cannot be read.");
}

// The column of a field in the table shown.
int columnOf(QTableWidget* table, const QString& field)
{
    // The columns depend on the file shown and on the fields its rows have, so ask again after
    // another file is shown or a row's special changes. A missing field throws, as an index of -1
    // would go on to address no cell.
    for (int k = 0; k < table->columnCount(); ++k)
        if (table->horizontalHeaderItem(k)->text() == field)
            return k;
    throw std::runtime_error("no column " + field.toStdString());
}

bool checkedNow(EditorWindow& w)
{
    // False after ten seconds, so callers assert it. After an edit, wait first until the document
    // has taken it: before that, no check for it may have begun and this would return at once on
    // the old results.
    return QTest::qWaitFor([&] { return !w.checking(); }, 10000);
}

TEST(EditorWindow, ACellEditIsOneStepCheckedAsTypedAndSavedAsOneValue)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    const size_t enemy = fileAt(w, "data/enemy.txt");
    const std::string before = w.document().file(enemy).held;
    w.showFile(enemy);
    ASSERT_FALSE(w.showingText());
    auto* table = control<QTableWidget>(w, "tblFile");
    const int speed = columnOf(table, "speed");
    EXPECT_TRUE(table->horizontalHeaderItem(speed)->toolTip().contains("pixels moved per frame"));
    ASSERT_TRUE(checkedNow(w));
    // The warnings the fixture has by itself are counted beforehand, so the test looks for exactly
    // one more and does not depend on their number.
    const int usual = int(w.problems().problems.size()); // Tiny's own warnings

    // Typed into the cell as a player of the keyboard does: the value, then Return.
    table->setCurrentCell(0, speed);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    // F2 opens an editor widget inside the cell and gives it the focus. Were the table still
    // focused, the keys below would go to the table and not into a cell; Ctrl+A then makes the
    // typing replace the old value.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, table);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "-3");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.history().count() == 1; }));
    ASSERT_TRUE(checkedNow(w));
    // The warning is in the Issues list, on its cell and on its file.
    auto* issues = control<QListWidget>(w, "lstIssues");
    ASSERT_EQ(issues->count(), usual + 1);
    int at = -1;
    // The position found is used for the list and for the problems alike: entry k of the Issues
    // list is problem k of the last check.
    for (int k = 0; k < issues->count(); ++k)
        if (issues->item(k)->text().contains("speed"))
            at = k;
    ASSERT_GE(at, 0);
    EXPECT_TRUE(issues->item(at)->text().contains("warning:"))
        << issues->item(at)->text().toStdString();
    const Problem& warned = w.problems().problems.at(size_t(at));
    EXPECT_EQ(warned.row, 0);
    EXPECT_EQ(warned.field, "speed");
    EXPECT_EQ(table->item(0, speed)->toolTip().toStdString(), warned.message);
    EXPECT_NE(table->item(0, speed)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(
        control<QListWidget>(w, "lstFiles")->item(int(enemy))->toolTip().contains("warnings"));

    // It marks no cell of another file, where its line and item name another value.
    for (const char* other : {"data/game.txt", "data/sounds.txt", "data/enmweapon.txt"}) {
        // The table widget is the same for each file, so this also shows that marks set for
        // enemy.txt do not stay behind when other cells are filled in.
        w.showFile(fileAt(w, other));
        for (int row = 0; row < table->rowCount(); ++row)
            for (int k = 0; k < table->columnCount(); ++k) {
                const QTableWidgetItem* item = table->item(row, k);
                // The message after << is evaluated only on failure, and a failure needs an item
                // that is there, so the pointer is not followed for an empty cell.
                EXPECT_TRUE(!item || item->toolTip().isEmpty())
                    << other << " " << row << "," << k << ": " << item->toolTip().toStdString();
            }
    }

    // Activating it goes to the cell, from another file.
    w.showFile(fileAt(w, "data/game.txt"));
    // The signal is raised directly in place of a double click or Return. Another file is shown at
    // this point, so the window has to change the file first and then choose the cell.
    emit issues->itemActivated(issues->item(at));
    EXPECT_EQ(w.shownFile(), enemy);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(table->currentColumn(), speed);

    // Undone, the warning goes; a usual value saves as that one value's bytes.
    w.history().undo();
    ASSERT_TRUE(checkedNow(w));
    EXPECT_EQ(issues->count(), usual);
    // Setting an item's text is taken like a finished cell edit. The undo left the document
    // unchanged, so waiting for changed() is enough to know that this value has arrived.
    table->item(0, speed)->setText("3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.document().changed(); }));
    ASSERT_TRUE(w.save());
    const DataText was = DataText::Parse(*FindFormat("enemy.txt"), before, "enemy.txt");
    const CellText* cell = was.cell(0, 0, "speed");
    ASSERT_NE(cell, nullptr);
    std::string expected = before;
    // The span counts bytes of the text before the edit, from begin up to but not including end.
    // Replacing just these and comparing the whole file proves that line ends, comments and
    // spacing elsewhere stayed as they were.
    expected.replace(cell->span.begin, cell->span.end - cell->span.begin, "3");
    EXPECT_EQ(readFile(w.document().file(enemy).path), expected);
}

TEST(EditorWindow, TheValuesOutsideTheRowsStandOneUnderTheOtherAndEditAsCells)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    const size_t game = fileAt(w, "data/game.txt");
    const std::string before = w.document().file(game).held;
    w.showFile(game);
    auto* table = control<QTableWidget>(w, "tblFile");
    // Values outside rows turn the table on its side: one column, with the field names in the
    // vertical header. That is why the search below goes through rows and not through columnOf().
    ASSERT_EQ(table->columnCount(), 1);
    int decay = -1;
    for (int k = 0; k < table->rowCount(); ++k)
        if (table->verticalHeaderItem(k)->text() == "score decay per frame")
            decay = k;
    ASSERT_GE(decay, 0);
    EXPECT_EQ(table->item(decay, 0)->text(), "0.25");
    table->item(decay, 0)->setText("0.3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.document().changed(); }));
    std::string expected = before;
    // "Decay,0.25" is 10 characters long; putting "Decay,0.3" in its place gives the whole
    // expected file, so a change to any other byte would show.
    expected.replace(expected.find("Decay,0.25"), 10, "Decay,0.3");
    EXPECT_EQ(w.document().file(game).held, expected);
    // A value its field refuses changes nothing and says why.
    table->item(decay, 0)->setText("slow");
    // A refused value gives no change to wait for, so the test allows a short time and then checks
    // that nothing has moved: the bytes stay and the cell goes back to "0.3".
    QTest::qWait(50);
    EXPECT_EQ(w.document().file(game).held, expected);
    EXPECT_EQ(table->item(decay, 0)->text(), "0.3");
    EXPECT_FALSE(w.statusBar()->currentMessage().isEmpty());
}

TEST(EditorWindow, AnIssueWithAPlainMendOffersItAndTheMendIsOneStep)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    const size_t enemy = fileAt(w, "data/enemy.txt");
    w.showFile(enemy);
    control<QAction>(w, "actText")->trigger();
    auto* text = control<QPlainTextEdit>(w, "txtFile");
    QTextCursor at = text->document()->find("Count,3");
    ASSERT_FALSE(at.isNull());
    // The cursor found has "Count,3" selected, so the typing replaces it. The count then claims 5
    // rows where the file has 3, which is the issue looked for below.
    text->setTextCursor(at);
    QTest::keyClicks(text, "Count,5");
    ASSERT_TRUE(checkedNow(w));
    auto* issues = control<QListWidget>(w, "lstIssues");
    int count = -1;
    for (int k = 0; k < issues->count(); ++k)
        if (issues->item(k)->text().contains("holds only 3"))
            count = k;
    ASSERT_GE(count, 0);
    auto* mend = control<QPushButton>(w, "comMend");
    issues->setCurrentRow(count);
    ASSERT_TRUE(mend->isVisible());
    EXPECT_EQ(mend->text(), "Make the count 3, the rows there are");
    // Read now, not assumed: what matters is that the mend adds a single step, however many steps
    // the typing made.
    const int steps = w.history().count();
    QTest::mouseClick(mend, Qt::LeftButton);
    EXPECT_EQ(w.history().count(), steps + 1);
    EXPECT_NE(w.document().file(enemy).held.find("Count,3"), std::string::npos);
    // Changed means different from the saved bytes, not that there are steps to undo. Here the
    // history has steps, yet typing 5 and mending to 3 gives the original text again.
    EXPECT_FALSE(w.document().changed()) << "the file is as it was";
}

TEST(EditorWindow, ARowIsChosenByItsNameAPictureFromThePairsThereAndASoundIsHeard)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    const size_t enemy = fileAt(w, "data/enemy.txt");
    w.showFile(enemy);
    auto* table = control<QTableWidget>(w, "tblFile");
    // The editor a cell opens, as F2 opens it.
    auto editorOf = [&](int row, const QString& field) {
        // The column is looked up by name at each call, and the cast gives null when the cell
        // opens another kind of editor, which the assertion after each call catches.
        table->setCurrentCell(row, columnOf(table, field));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_F2);
        return qobject_cast<QComboBox*>(QApplication::focusWidget());
    };
    QComboBox* weapons = editorOf(0, "weapon type");
    ASSERT_NE(weapons, nullptr);
    ASSERT_EQ(weapons->count(), 2); // enmweapon.txt's rows
    // Rows are numbered from 0, as the file refers to them, so the second choice is labelled row 1
    // and choosing it stores "Weapon,1".
    EXPECT_TRUE(weapons->itemText(1).endsWith("(row 1)")) << weapons->itemText(1).toStdString();
    EXPECT_EQ(weapons->currentIndex(), 0) << "the row it names";
    weapons->setCurrentIndex(1);
    QTest::keyClick(weapons, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.document().changed(); }));
    // The picture line is part of the search so that it matches the first enemy's weapon and not
    // another row's; the CR LF between the two shows that the line ends were kept.
    EXPECT_NE(w.document().file(enemy).held.find("Weapon,1\r\nPicture,blob.bmp"),
              std::string::npos);

    QComboBox* pictures = editorOf(0, "picture");
    ASSERT_NE(pictures, nullptr);
    QStringList pairs;
    for (int k = 0; k < pictures->count(); ++k)
        pairs << pictures->itemText(k);
    EXPECT_TRUE(pairs.contains("blob.bmp") && pairs.contains("bomb.bmp"))
        << pairs.join(' ').toStdString();
    EXPECT_FALSE(pairs.contains("wiz.bmp")) << "no pair of that name";
    // Each pair is shown as a thumbnail: its base, a pixel's gap, its mask, by whole pixels.
    const QImage shown = pictures->itemIcon(pictures->findText("blob.bmp"))
                             .pixmap(pictures->iconSize())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage base(QString::fromStdString(kMods + "/Tiny/base/baseblob.bmp")),
        mask(QString::fromStdString(kMods + "/Tiny/mask/maskblob.bmp"));
    ASSERT_FALSE(shown.isNull());
    // The largest whole factor at which both pictures and the gap fit. For two 20 by 20 pictures
    // in a pixmap of 90 by 60, 90 / 41 gives 2 and 60 / 20 gives 3, so each pixel becomes a block
    // of 2 by 2.
    const int by =
        std::min(shown.width() / (base.width() + 1 + mask.width()), shown.height() / base.height());
    ASSERT_GE(by, 1);
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            // Samples the top left corner of each enlarged block. The base starts at column 0; the
            // mask starts base.width() + 1 picture pixels further on, all of it times the factor.
            ASSERT_EQ(QColor(shown.pixel(x * by, y * by)), QColor(base.pixel(x, y)))
                << "base " << x << "," << y;
            ASSERT_EQ(QColor(shown.pixel((base.width() + 1 + x) * by, y * by)),
                      QColor(mask.pixel(x, y)))
                << "mask " << x << "," << y;
        }
    // Closes the list without choosing, so no cell editor is left open when another file is shown.
    QTest::keyClick(pictures, Qt::Key_Escape);

    // A sound is heard with a button, from the folder sounds.txt names (the music folder).
    w.showFile(fileAt(w, "data/sounds.txt"));
    auto* play = control<QPushButton>(w, "comPlaySound");
    for (int k = 0; k < table->rowCount(); ++k)
        if (table->item(k, 0)->text() == "pop.wav")
            table->setCurrentCell(k, 0);
    ASSERT_TRUE(play->isVisible());
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_EQ(r.rig->media.effects.size(), 1u);
    // Compared as paths, element by element, so a doubled slash in the folder's text would make no
    // difference.
    EXPECT_EQ(fs::path(r.rig->media.effects[0]),
              fs::path(w.document().folder()) / "music" / "pop.wav");
    EXPECT_EQ(r.rig->media.played, std::vector<int32_t>{0});
}

TEST(EditorWindow, KeepsToTheModsZoomAndEveryTextFits)
{
    for (const int zoom : {100, 200}) {
        EditorRig r;
        // Stored under the name the copy will get and before the copy is made, because the editor
        // takes its zoom from these settings when it opens.
        r.rig->settings->write("Tiny (2)-Options", "Zoom", std::to_string(zoom));
        EditorWindow& w = r.copy();
        w.showFile(fileAt(w, "data/enemy.txt"));
        EXPECT_DOUBLE_EQ(w.font().pointSizeF(), QApplication::font().pointSizeF() * zoom / 100)
            << zoom;
        EXPECT_DOUBLE_EQ(control<QPlainTextEdit>(w, "txtFile")->font().pointSizeF(),
                         QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF() * zoom /
                             100)
            << zoom;
        QTest::qWait(20);
        EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()))
            << zoom << ": the window " << w.frameGeometry().width() << "x"
            << w.frameGeometry().height() << "+" << w.frameGeometry().x() << "+"
            << w.frameGeometry().y() << " is not inside the screen "
            << w.screen()->availableGeometry().width() << "x"
            << w.screen()->availableGeometry().height() << " min " << w.minimumSizeHint().width()
            << "x" << w.minimumSizeHint().height();
        // Every text has the room it asks for, at each zoom, once the check that may still be
        // running has told its count and the layout has followed.
        const auto textsFit = [&w] {
            // Mirrors the label and combo box checks further down, so that the wait ends as soon
            // as they would pass. Labels that wrap are left out: they may be narrower than their
            // hint and use more lines.
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap() &&
                    l->width() < l->sizeHint().width())
                    return false;
            for (QWidget* c : w.findChildren<QComboBox*>())
                if (c->isVisible() && c->width() < c->sizeHint().width())
                    return false;
            return true;
        };
        static_cast<void>(
            QTest::qWaitFor(textsFit, 3000)); // the checks below name what does not fit
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            EXPECT_GE(b->width(), b->sizeHint().width()) << zoom << ": " << b->text().toStdString();
        }
        for (QComboBox* c : w.findChildren<QComboBox*>()) {
            if (!c->isVisible())
                continue;
            EXPECT_GE(c->width(), c->sizeHint().width())
                << zoom << ": " << c->objectName().toStdString() << " "
                << c->currentText().toStdString();
        }
        for (QLabel* l : w.findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty() || l->wordWrap())
                continue;
            EXPECT_GE(l->width(), l->sizeHint().width()) << zoom << ": " << l->text().toStdString();
        }
    }
}

TEST(EditorWindow, RowsAreAddedDuplicatedMovedAndRemovedWithTheCountAndTheReferencesAfterAsking)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    const size_t enemy = fileAt(w, "data/enemy.txt");
    w.showFile(enemy);
    auto* table = control<QTableWidget>(w, "tblFile");
    auto held = [&] {
        // Parses afresh at each call, so it follows every edit and undo. The result is a
        // temporary, which is why each cell is read within the same expression that asks for it.
        return DataText::Parse(*FindFormat("enemy.txt"), w.document().file(enemy).held,
                               "enemy.txt");
    };
    ASSERT_EQ(held().rows(0), 3);
    ASSERT_EQ(held().cell(0, 0, "child type")->value, "2");

    // Row 1 goes: the mommy's child, row 2, is asked about and renumbered.
    table->setCurrentCell(1, 0);
    r.rig->dialogs.confirmAnswers = {true};
    QTest::mouseClick(control<QPushButton>(w, "comRemoveRow"), Qt::LeftButton);
    EXPECT_TRUE(r.rig->dialogs.confirmAnswers.empty()) << "asked";
    // Of rows 0, 1 and 2 the middle one went, so old row 2 is now row 1. The count in the file and
    // the child type that named row 2 both follow.
    EXPECT_EQ(held().rows(0), 2);
    EXPECT_EQ(held().count(0).value, "2");
    EXPECT_EQ(held().cell(0, 0, "child type")->value, "1");
    EXPECT_EQ(table->rowCount(), 2);

    // A row of defaults after the chosen one.
    table->setCurrentCell(0, 0);
    QTest::mouseClick(control<QPushButton>(w, "comAddRow"), Qt::LeftButton);
    EXPECT_EQ(held().rows(0), 3);
    EXPECT_EQ(held().count(0).value, "3");
    EXPECT_EQ(held().cell(0, 1, "name")->value,
              FindField(*FindFormat("enemy.txt"), 0, "name")->defaultValue);
    EXPECT_EQ(w.history().count(), 2);

    // A duplicate takes every value, its special's own ones too; a special chosen brings its
    // own fields and takes the old one's away.
    table->setCurrentCell(0, 0);
    QTest::mouseClick(control<QPushButton>(w, "comCopyRow"), Qt::LeftButton);
    EXPECT_EQ(held().rows(0), 4);
    for (const char* field : {"name", "health", "special", "child type", "child count"})
        EXPECT_EQ(held().cell(0, 1, field)->value, held().cell(0, 0, field)->value) << field;
    // The fields a row has depend on its special: the child fields must leave the text and the
    // death-shot field must come in, as one step. The column is looked up again below because the
    // set of columns changes with it.
    table->item(1, columnOf(table, "special"))->setText("deathshoot");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.history().count() == 4; }));
    EXPECT_EQ(held().cell(0, 1, "child type"), nullptr);
    ASSERT_NE(held().cell(0, 1, "death-shot weapon"), nullptr);
    EXPECT_EQ(table->item(1, columnOf(table, "death-shot weapon"))->text().toStdString(),
              held().cell(0, 1, "death-shot weapon")->value);
    // Four steps lie behind: the row removed, the row added, the duplicate and the new special.
    // Undoing them all must give the saved bytes again.
    for (int k = 0; k < 4; ++k)
        w.history().undo();
    EXPECT_FALSE(w.document().changed());

    // Row 1 goes down a place: the mommy's child, row 2 that comes up, is renumbered with it.
    table->setCurrentCell(1, 0);
    r.rig->dialogs.confirmAnswers = {true};
    QTest::mouseClick(control<QPushButton>(w, "comDownRow"), Qt::LeftButton);
    // The order was mommy, Bomber, Mimic and is now mommy, Mimic, Bomber. Mimic went from row 2 to
    // row 1, so the child type has to become 1 to keep naming the same enemy.
    EXPECT_TRUE(r.rig->dialogs.confirmAnswers.empty()) << "asked";
    EXPECT_EQ(held().cell(0, 1, "name")->value, "Mimic");
    EXPECT_EQ(held().cell(0, 2, "name")->value, "Bomber");
    EXPECT_EQ(held().cell(0, 2, "special")->value, "deathshoot") << "its own fields go with it";
    EXPECT_EQ(held().cell(0, 0, "child type")->value, "1");
    EXPECT_EQ(table->currentRow(), 2);
    // The selection moved with the row, so Up takes Bomber back to row 1 without choosing it
    // again, and the child type returns to 2.
    QTest::mouseClick(control<QPushButton>(w, "comUpRow"), Qt::LeftButton);
    EXPECT_EQ(held().cell(0, 1, "name")->value, "Bomber");
    EXPECT_EQ(held().cell(0, 0, "child type")->value, "2");
    w.history().undo();
    w.history().undo();
    EXPECT_FALSE(w.document().changed());
}

TEST(EditorWindow, RemovingAWeaponRenumbersTheEnemiesThatFireLaterOnesInOneStep)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    const size_t weapons = fileAt(w, "data/enmweapon.txt"), enemy = fileAt(w, "data/enemy.txt");
    auto enemies = [&] {
        return DataText::Parse(*FindFormat("enemy.txt"), w.document().file(enemy).held,
                               "enemy.txt");
    };
    const std::string enemyBefore = w.document().file(enemy).held;
    // States what the rest builds on: this enemy fires weapon row 1, which becomes row 0 once the
    // first weapon is removed.
    ASSERT_EQ(enemies().cell(0, 1, "weapon type")->value, "1");
    w.showFile(weapons);
    control<QTableWidget>(w, "tblFile")->setCurrentCell(0, 0);
    r.rig->dialogs.confirmAnswers = {true};
    QTest::mouseClick(control<QPushButton>(w, "comRemoveRow"), Qt::LeftButton);
    ASSERT_TRUE(r.rig->dialogs.confirmAnswers.empty()) << "asked";
    // The question has to name the other file it would change, since the user sees only the
    // weapons at that moment.
    EXPECT_NE(r.rig->dialogs.messages.back().text.find("enemy.txt"), std::string::npos)
        << r.rig->dialogs.messages.back().text;
    EXPECT_EQ(enemies().cell(0, 1, "weapon type")->value, "0") << "the Egg is still fired";
    EXPECT_EQ(enemies().cell(0, 1, "death-shot weapon")->value, "0");
    EXPECT_EQ(w.shownFile(), weapons) << "the view stays on the file edited";
    EXPECT_EQ(w.history().count(), 1) << "one step over both files";
    w.history().undo();
    // One undo restores both files. Were the renumbering a step of its own, the enemies and the
    // weapons could be left disagreeing halfway.
    EXPECT_EQ(w.document().file(enemy).held, enemyBefore);
    EXPECT_FALSE(w.document().changed());
    EXPECT_EQ(w.shownFile(), weapons);
    w.history().redo();
    EXPECT_EQ(enemies().cell(0, 1, "weapon type")->value, "0");

    // Answered no: the row goes, the other file's values stay as they were.
    w.history().undo();
    control<QTableWidget>(w, "tblFile")->setCurrentCell(0, 0);
    r.rig->dialogs.confirmAnswers = {false};
    QTest::mouseClick(control<QPushButton>(w, "comRemoveRow"), Qt::LeftButton);
    // No declines the renumbering, not the removal, so the weapons file counts as changed while
    // the enemies keep their old numbers.
    EXPECT_EQ(w.document().file(enemy).held, enemyBefore);
    EXPECT_TRUE(w.document().file(weapons).changed());
}

TEST(EditorWindow, PlayTestRunsTheEditedModsSavedFilesInTheMainWindowsPlayTestWindow)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    control<QAction>(w, "actPlaytest")->trigger();
    PlaytestWindow* tester = r.rig->app->playtestWindow();
    ASSERT_NE(tester, nullptr);
    EXPECT_TRUE(tester->isVisible());
    auto* status = control<QLabel>(*tester, "lblPlaytestStatus");
    EXPECT_TRUE(status->text().startsWith("Plays Tiny (2) ")) << status->text().toStdString();
    EXPECT_EQ(status->text().indexOf("not saved"), -1);

    // Changed and not saved: it says what it plays.
    w.showFile(fileAt(w, "data/game.txt"));
    // An edit that stays unsaved: the play test reads the saved files, so its status must tell the
    // user that this value is not in them.
    control<QTableWidget>(w, "tblFile")->item(0, 0)->setText("3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.document().changed(); }));
    control<QAction>(w, "actPlaytest")->trigger();
    EXPECT_NE(status->text().indexOf("not saved"), -1) << status->text().toStdString();

    // Two of the players are switched off, and one level and two games are asked for, to keep the
    // run short; the wait still allows two minutes.
    for (const char* player : {"chkPlaytest_novice", "chkPlaytest_expert"})
        control<QCheckBox>(*tester, player)->setChecked(false);
    control<QSpinBox>(*tester, "updPlaytestLevels")->setValue(1);
    control<QSpinBox>(*tester, "updPlaytestGames")->setValue(2);
    ASSERT_TRUE(tester->start()) << status->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tester->running(); }, 120000));
    const std::string report =
        readFile(PlaytestFolder(r.rig->app->engine(), w.document().folder()) + "/report.json");
    EXPECT_NE(report.find("\"mod\": \"Tiny (2)\""), std::string::npos) << report.substr(0, 300);
}

TEST(EditorWindow, ShowingEveryFileAsTableAndTextAndSavingChangesNoByte)
{
    QTemporaryDir home;
    const std::string user = home.filePath("Zimbrool").toStdString();
    // The shelf needs a trash to be made at all. This one refuses whatever it is given, so nothing
    // here can end up in the real trash.
    struct NoTrash : Trash {
        bool moveToTrash(const std::string&) override { return false; }
    } trash;
    test::Rig rig;
    LibArchives archives;
    const ModShelf shelf{archives, rig.pictures, trash, rig.e().sv.programFolder, user};
    // A freshly made MOD is tested beside copies of the bundled ones, so the files the program
    // generates must survive the two views unchanged as well.
    ASSERT_EQ(NewMod(shelf, "Made").status, 0);
    std::vector<std::string> folders{user + "/Made"};
    for (const char* bundled : {"Zorbleflux", "Bubblemere"}) {
        const std::string copy = user + "/" + bundled;
        fs::copy(std::string(ZIMBROOL_MODS) + "/" + bundled, copy, fs::copy_options::recursive);
        folders.push_back(copy);
    }
    for (const std::string& folder : folders) {
        std::map<std::string, std::string> before;
        for (const auto& f : fs::recursive_directory_iterator(folder))
            if (f.is_regular_file())
                before[f.path().string()] = readFile(f.path().string());
        ModEntry mod{fs::path(folder).filename().string(), folder, folder + "/icon.bmp"};
        mod.userMod = true;
        EditorWindow w(rig.e(), ModDocument::open(mod, rig.e().sv.programFolder));
        for (size_t i = 0; i < w.document().files().size(); ++i) {
            w.showFile(i);
            // Switched twice, so each file is shown both ways and ends in the view it began with.
            // Reading text into a table and back must not count as an edit.
            w.toggleText();
            w.toggleText();
        }
        EXPECT_FALSE(w.document().changed()) << folder;
        EXPECT_TRUE(w.save());
        // Goes through the files that were there before, so each one must still exist with the
        // same bytes.
        for (const auto& [path, bytes] : before)
            EXPECT_EQ(readFile(path), bytes) << path;
    }
}

TEST(EditorWindow, F5PlaysWhatIsHeldAndF6TellsWhereTheSamePlayGoesAnotherWay)
{
    EditorRig r;
    EditorWindow& w = r.copy();
    Engine& e = r.rig->app->engine();
    const size_t enemy = fileAt(w, "data/enemy.txt");
    w.showFile(enemy);
    auto* table = control<QTableWidget>(w, "tblFile");
    const int speed = columnOf(table, "speed");
    table->item(0, speed)->setText("4"); // held, not saved
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.document().changed(); }));
    table->setCurrentCell(0, speed);
    // Reads through a new store on the same file, so this is what the next run of the program
    // would find, not something held in memory.
    const auto setupKeys = [&] { return r.rig->stored("Tiny (2)-Setup", "Game"); };
    const std::string setupBefore = setupKeys();

    control<QSpinBox>(w, "spnTestSeed")->setValue(7);
    control<QAction>(w, "actTest")->trigger();
    ASSERT_TRUE(r.rig->app->testing());
    EXPECT_TRUE(e.game.running);
    // The file on disk still says 2, so 4 can only have come from the editor's unsaved text.
    EXPECT_EQ(e.enemyTypes[0].speed, 4) << "the held text is played";
    EXPECT_EQ(e.recording.replay.header.seed, 7u);
    QTest::qWait(400); // frames of the test game
    QTest::keyClick(&r.rig->app->playWindow(), Qt::Key_Escape);
    EXPECT_FALSE(r.rig->app->testing());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(table->currentColumn(), speed);
    // The MOD as saved is loaded again; nothing of the test reached the player's files.
    EXPECT_EQ(e.enemyTypes[0].speed, 2);
    EXPECT_EQ(setupKeys(), setupBefore);
    EXPECT_EQ(r.rig->stored("Tiny (2)-Score0", "Final"), "<none>");
    EXPECT_EQ(r.rig->stored("Tiny (2)-Editor", "TestSeed"), "7") << "the editor remembers it";

    // The same inputs on the same data go the same way; on a changed speed, another way.
    EXPECT_TRUE(w.replayLastTest().contains("goes the same way"))
        << w.replayLastTest().toStdString();
    table->item(0, speed)->setText("1");
    // The document has been changed since the first edit, so changed() would be true at once and
    // prove nothing; the second step in the history shows that speed 1 has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.history().count() == 2; }));
    const QString said = w.replayLastTest();
    EXPECT_TRUE(said.startsWith("The same play goes another way at level 1, frame "))
        << said.toStdString();
}

TEST(ShownText, AnEditChangesOnlyItsOwnBytes)
{
    const struct {
        const char* what;
        std::string bytes;
        // Counted as the user sees the text: a CR LF is one character and a mark at the start is
        // none. In the first case position 4 is therefore just before "b", after "a,1" and one
        // line end.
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
        // A typed line feed takes the file's own line end: "x", line feed, "y" in a CR LF file is
        // stored with CR LF between them. Typed letters are stored in the encoding the file
        // already has.
        now.insert(c.at, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown.edited(now), c.expected) << c.what;
        // Text handed back unedited must give the very same bytes, also for mixed line ends and
        // for a byte its encoding does not define.
        EXPECT_EQ(shown.edited(shown.text()), c.bytes) << c.what << ": unchanged";
    }
    // A deletion across a CR LF takes both bytes.
    const ShownText lines("ab\r\ncd");
    // The shown text is "ab", one line end, "cd". Taking out that single character must remove
    // both bytes behind it, or a lone CR or LF would stay in the file.
    EXPECT_EQ(lines.edited("abcd"), "abcd");
}

} // namespace
} // namespace zb
