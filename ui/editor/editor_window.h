// The MOD editor's window: the MOD's files on the left, the chosen file's text in the middle,
// a picture's sprite pair beside it, one history of every edit, saving, and what another
// program writes to the files meanwhile.
#pragma once
#include <QMainWindow>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/problems.h"
#include "shell/editor/mends.h"
#include "shell/editor/mod_document.h"
#include "shell/editor/test_play.h"
#include "ui/editor/file_table.h"
#include "ui/playtest_window.h"

class QCheckBox;
class QDockWidget;
class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QUndoStack;
class QWidget;

namespace zb {

struct Engine;
class ShownText;
class SpritePane;

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // The engine gives the dialogs, the pictures and the user's data folder. An autosave the
    // MOD left is offered at once.
    EditorWindow(Engine& engine, ModDocument doc);
    ~EditorWindow() override;

    const ModDocument& document() const { return doc_; }
    QUndoStack& history() { return *history_; }
    // Shows file i of the document in the middle: a data file as its table (or as its text,
    // one key away), another text file as its text, a picture as its sprite pair.
    void showFile(size_t i);
    // F4: the table and the text of the file shown, one for the other.
    void toggleText();
    bool showingText() const;
    // The problems of the last check of what the editor holds, as the Issues list shows them.
    const ProblemLog& problems() const { return problems_; }
    // Whether a check runs or waits to run.
    bool checking() const;
    // The test panel's choice: level, difficulty, seed and enemy types.
    TestSetup testSetup() const;
    // After a test game: its inputs, for F6.
    void setLastTest(Replay test);
    // F6: the last test's inputs on what the editor holds now; what it says of the play.
    QString replayLastTest();
    size_t shownFile() const { return shown_; }
    // The MOD as "Play-test..." plays it: its saved files, with a word when some are not saved.
    PlaytestMod playtestMod() const;
    // Ctrl+S: the changed files written; false, after telling why, when one could not be.
    bool save();
    // The files read again after the disk changed: reloaded where the editor has no changes of
    // its own, asked (keep mine / take theirs) where it has.
    void readDiskAgain();

signals:
    // "Copy to my MODs...": the App makes the copy and opens it.
    void copyRequested();
    // F5: a test game of what the editor holds, in the main window.
    void testRequested(const TestSetup& setup);
    // "Play-test...": the play-test window on the MOD's saved files (playtestMod).
    void playtestRequested();

protected:
    void closeEvent(QCloseEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;

private:
    friend class SetFileBytes;
    // What the history does: the file's bytes as the editor holds them, the view following.
    // goThere: the view goes to the file when another is shown.
    void setHeld(size_t i, const std::string& bytes, bool goThere = true);
    // Rows of the shown file removed or moved (its new bytes): the values in the MOD's files
    // that name them renumbered after asking, all in one step.
    void moveRows(const std::string& bytes, const RowsMoved& moved);
    void typed();
    void markFiles();
    void watchFiles();
    void offerAutosave();
    void keepAutosave();
    void checkSoon();
    void startCheck();
    void checked();
    void showRowSprite();
    void markRowLines();
    void goTo(const Problem& p);
    // The problems of the last check that are in file i: a line and item name a cell only there.
    std::vector<Problem> problemsOf(size_t file) const;
    // The plain mend of the issue chosen in the list, offered on a button.
    std::optional<Mend> mendShown() const;
    void offerMend();
    // What a cell of the field may hold, from the MOD's other files and folders.
    std::vector<FileTable::Choice> choicesFor(const FieldFormat& f) const;
    // A picture of the MOD's folders as the picker shows it: its pair's base beside its mask.
    QImage thumbnail(const std::string& picturePath) const;
    void buildTestPanel();
    void fillTestTypes(const TestSetup& remembered);

    Engine& engine_;
    ModDocument doc_;
    size_t shown_ = 0;
    int typingRun_ = 0; // edits of one run in one file merge into one step
    bool mirroring_ = false;
    bool textWanted_ = false; // F4: the text view rather than the table
    std::unique_ptr<ShownText> text_;
    QUndoStack* history_;
    QListWidget* lstFiles_;
    QStackedWidget* middle_;
    QPlainTextEdit* txtFile_;
    SpritePane* sprite_;
    QWidget* tablePage_;
    FileTable* table_;
    SpritePane* rowSprite_;
    QListWidget* lstIssues_;
    QLabel* lblIssues_;    // how many problems the last check found
    QPushButton* comMend_; // the plain mend of the chosen issue
    QTimer* timCheck_;
    QTimer* timChecked_;
    std::future<ProblemLog> check_;
    bool checkAgain_ = false;
    ProblemLog problems_;
    QDockWidget* dockTest_;
    QSpinBox* spnTestLevel_;
    QSpinBox* spnTestDiff_;
    QSpinBox* spnTestSeed_;
    QListWidget* lstTestTypes_;
    QLabel* lblDivergence_;
    std::optional<Replay> lastTest_;
    QFileSystemWatcher* watcher_;
    QTimer* timDisk_;
    QTimer* timAutosave_;
};

} // namespace zb
