// The MOD editor's window.
#include "ui/editor/editor_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <limits>

#include "content/data_text.h"
#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/media.h"
#include "shell/check.h"
#include "shell/editor/follow_rows.h"
#include "shell/editor/live_check.h"
#include "shell/editor/mends.h"
#include "shell/editor/sprite_preview.h"
#include "ui/editor/file_table.h"
#include "ui/editor/shown_text.h"
#include "ui/editor/sprite_pane.h"
#include "ui/ui_util.h"

namespace zb {

namespace {

constexpr const char* kTitle = "Zimbrool editor";
// Both watcher signals restart this single-shot timer, so the disk is read once, 200 ms after the
// last signal of the burst.
constexpr int kDiskSettleMs = 200; // a save by another program comes as a burst of signals
// Counted from the latest change, since setHeld() restarts the timer: steady typing puts the
// autosave off until two seconds pass without an edit.
constexpr int kAutosaveMs = 2000;
constexpr int kCheckAfterMs = 120; // a check waits for a pause in the typing
// How often checked() asks whether the background check is ready; the result is then handled in
// the window's own thread, where widgets may be touched.
constexpr int kCheckPollMs = 10;

// A panel that scrolls where the screen is too small for it at the MOD's zoom, so the window
// always opens inside the screen.
QScrollArea* scrolled(QWidget* panel)
{
    // The area has no parent yet; it gets one when the caller hands it to the window or a dock.
    // setWidget() makes the area the owner of the panel.
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus); // the keys go to what it holds
    area->setWidget(panel);
    return area;
}

} // namespace

// One step of the history: files' bytes before and after, the last one the file the step is
// about (the view goes there); the others change with it, as a row's references in other files.
// Typing in one file is one step until the editor starts another run (another file, a save, an
// undo).
class SetFileBytes : public QUndoCommand {
public:
    // The file is an index into the document's files. Both texts are kept whole, so undo and redo
    // just put one of them back and compute nothing.
    struct Change {
        size_t file;
        std::string before, after;
    };
    // The list must not be empty, as back() names the step. The run number is read here, so a
    // caller that wants a step of its own must raise typingRun_ before constructing the command.
    SetFileBytes(EditorWindow& w, std::vector<Change> changes)
        : w_(w), run_(w.typingRun_), changes_(std::move(changes))
    {
        setText(qs(w.doc_.file(changes_.back().file).name));
    }
    // QUndoStack::push() calls redo() at once, so pushing the command is what first applies the
    // new bytes to the document; callers don't call setHeld() themselves.
    void redo() override { apply(&Change::after); }
    void undo() override { apply(&Change::before); }
    // A shared id other than -1 is what makes the stack try mergeWith() on two neighbouring
    // commands.
    int id() const override { return 1; }
    // Called after the newer command has been applied. Typing "a" and then "b" gives the steps ""
    // to "a" and "a" to "ab", which merge into "" to "ab", so one undo takes back both. Steps over
    // several files, on another file or from another run stay apart.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const SetFileBytes*>(other);
        if (changes_.size() != 1 || next->changes_.size() != 1 ||
            next->changes_[0].file != changes_[0].file || next->run_ != run_)
            return false;
        // The older "before" is left alone: it is the text from the start of the run, to which
        // undo must return.
        changes_[0].after = next->changes_[0].after;
        return true;
    }

private:
    // The pointer to member chooses which of the two texts is put back. Comparing addresses
    // singles out the last change, so the view moves at most once however many files the step
    // covers.
    void apply(std::string Change::*bytes)
    {
        for (const Change& c : changes_)
            w_.setHeld(c.file, c.*bytes, &c == &changes_.back());
    }
    EditorWindow& w_;
    // The value of typingRun_ when the command was made; steps with different values do not merge.
    int run_;
    std::vector<Change> changes_;
};

// Builds the window in an order that matters: widgets before the signals that use them, the docks
// before the menus that list their toggle actions, and the selection of the first file after its
// signal is connected, so that selecting it also shows it.
EditorWindow::EditorWindow(Engine& engine, ModDocument doc)
    : engine_(engine), doc_(std::move(doc)), history_(new QUndoStack(this))
{
    setObjectName("frmEditor");
    // The MOD's zoom in the options scales the editor's text as it scales the main window.
    const int zoom = ModZoom(engine_.sv.settings, engine_.sv.pictures, engine_.sv.programFolder,
                             doc_.mod().name);
    QFont scaled = font();
    // The zoom is a percentage: at 150 a 9 point font becomes 13.5 points.
    scaled.setPointSizeF(scaled.pointSizeF() * zoom / 100.0);
    setFont(scaled);
    // Closing hides the window and leaves the object alive, so its lifetime stays with whoever
    // created it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Qt shows the "[*]" as a modified mark while setWindowModified(true) holds, which markFiles()
    // keeps in step with the document.
    setWindowTitle(QString("%1 - %2[*]%3")
                       .arg(kTitle, qs(doc_.mod().name),
                            doc_.readOnly() ? QString(" (read-only)") : QString()));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    if (doc_.readOnly()) {
        auto* banner = new QHBoxLayout;
        banner->addWidget(make<QLabel>(central, "lblReadOnly",
                                       "A bundled MOD is read-only. Copy it to your MODs to "
                                       "change it."));
        auto* copy = make<QPushButton>(central, "comCopy", "Copy to my MODs...");
        on(copy, [this] { emit copyRequested(); });
        banner->addWidget(copy);
        banner->addStretch();
        column->addLayout(banner);
    }
    auto* split = make<QSplitter>(central, "splEditor");
    lstFiles_ = make<QListWidget>(split, "lstFiles");
    middle_ = make<QStackedWidget>(split, "stkMiddle");
    txtFile_ = make<QPlainTextEdit>(middle_, "txtFile");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(fixed.pointSizeF() * zoom / 100.0);
    txtFile_->setFont(fixed);
    txtFile_->setUndoRedoEnabled(false); // the window's history holds every edit
    txtFile_->setReadOnly(doc_.readOnly());
    txtFile_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Lets eventFilter() see the box's shortcut keys before the box does.
    txtFile_->installEventFilter(this);
    middle_->addWidget(txtFile_);
    sprite_ = new SpritePane(middle_);
    middle_->addWidget(sprite_);
    // The table with the chosen row's pictures beside it.
    auto* tableSplit = make<QSplitter>(middle_, "splTable");
    tablePage_ = tableSplit;
    table_ = new FileTable(tableSplit, engine_.sv.dialogs);
    table_->setEnabled(!doc_.readOnly());
    // The choices are worked out when the callback runs, so they come from the texts held at that
    // moment and not from a list made here.
    table_->setChoices([this](const FieldFormat& f) { return choicesFor(f); });
    rowSprite_ = new SpritePane(tableSplit);
    rowSprite_->setObjectName("paneRowSprite");
    tableSplit->setStretchFactor(0, 1);
    middle_->addWidget(tableSplit);
    on(table_, &FileTable::edited, [this](const std::string& bytes) {
        ++typingRun_; // a committed cell is a step of its own
        history_->push(new SetFileBytes(*this, {{shown_, doc_.file(shown_).held, bytes}}));
        // The second increment closes the step on its other side. If the counter was 5, the
        // command records 6 and later typing records 7 or more, so the cell merges with neither
        // the typing before it nor the typing after it.
        ++typingRun_;
    });
    on(table_, &FileTable::rowsMoved,
       [this](const std::string& bytes, const RowsMoved& moved) { moveRows(bytes, moved); });
    on(table_, &FileTable::refused,
       [this](const QString& why) { statusBar()->showMessage(why, 8000); });
    on(table_, &FileTable::rowChosen, [this] { showRowSprite(); });
    on(table_, &FileTable::soundRequested,
       [this](const std::string& name, const std::string& folder) {
           // The sound as the game finds it, played as one of its effects.
           const std::string in =
               folder.empty() ? doc_.musicFolder() : resolveInside(doc_.folder(), folder);
           const int32_t effect = engine_.sv.media.loadEffect(resolveInside(in, name));
           // A negative number means the sound did not load, so there is nothing to play.
           if (effect < 0)
               statusBar()->showMessage(qs(name + " cannot be played"), 8000);
           else
               engine_.sv.media.playEffect(effect);
       });
    split->setStretchFactor(1, 1);
    // At zoom 100 this asks for 240 and 700. QSplitter treats the sizes as proportions of the room
    // it has, and the stretch factor above gives later growth to the middle.
    split->setSizes({zoom * 24 / 10, zoom * 7});
    column->addWidget(split);
    setCentralWidget(scrolled(central));

    auto* historyDock = make<QDockWidget>(this, "dockHistory", "History");
    historyDock->setWidget(make<QUndoView>(historyDock, "lstHistory", history_));
    addDockWidget(Qt::RightDockWidgetArea, historyDock);

    auto* issuesDock = make<QDockWidget>(this, "dockIssues", "Issues");
    auto* issues = new QWidget(issuesDock);
    auto* issuesColumn = new QVBoxLayout(issues);
    issuesColumn->setContentsMargins(0, 0, 0, 0);
    lstIssues_ = make<QListWidget>(issues, "lstIssues");
    comMend_ = make<QPushButton>(issues, "comMend");
    comMend_->hide();
    issuesColumn->addWidget(lstIssues_);
    issuesColumn->addWidget(comMend_, 0, Qt::AlignLeft);
    issuesDock->setWidget(issues);
    addDockWidget(Qt::BottomDockWidgetArea, issuesDock);
    on(lstIssues_, &QListWidget::currentRowChanged, [this] { offerMend(); });
    on(comMend_, [this] {
        // The mend is worked out again at the click, because the text may have changed since the
        // button was offered. Its bytes replace the file's whole text as one undoable step.
        if (const std::optional<Mend> mend = mendShown()) {
            ++typingRun_;
            history_->push(
                new SetFileBytes(*this, {{mend->file, doc_.file(mend->file).held, mend->bytes}}));
            ++typingRun_;
        }
    });
    on(lstIssues_, &QListWidget::itemActivated, [this](QListWidgetItem* item) {
        // The item carries the index of its problem. This holds because checked() replaces the
        // problems and refills the list together.
        goTo(problems_.problems.at(size_t(item->data(Qt::UserRole).toInt())));
    });
    lblIssues_ = make<QLabel>(statusBar(), "lblIssues", "Checking...");
    statusBar()->addPermanentWidget(lblIssues_);
    resizeDocks({issuesDock}, {zoom * 14 / 10}, Qt::Vertical);

    QMenu* file = makeMenu(menuBar(), "mnuFile", "&File");
    QAction* saveItem = makeItem(file, "actSave", "&Save");
    saveItem->setShortcut(QKeySequence::Save);
    saveItem->setEnabled(!doc_.readOnly());
    on(saveItem, [this] { save(); });
    if (doc_.readOnly())
        on(makeItem(file, "actCopy", "&Copy to my MODs..."), [this] { emit copyRequested(); });
    QAction* closeItem = makeItem(file, "actClose", "&Close");
    closeItem->setShortcut(QKeySequence::Close);
    on(closeItem, [this] { close(); });
    QMenu* edit = makeMenu(menuBar(), "mnuEdit", "&Edit");
    // Actions made by the stack enable and disable themselves as steps appear and go, so no code
    // here has to track that.
    QAction* undo = history_->createUndoAction(this, "&Undo");
    undo->setObjectName("actUndo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = history_->createRedoAction(this, "&Redo");
    redo->setObjectName("actRedo");
    redo->setShortcut(QKeySequence("Ctrl+Shift+Z"));
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(historyDock->toggleViewAction());
    edit->addAction(issuesDock->toggleViewAction());
    buildTestPanel();
    // Both docks must exist and be placed before they can share tabs; raise() then puts the
    // history in front.
    tabifyDockWidget(historyDock, dockTest_);
    historyDock->raise();
    // As wide as the test panel that shares its place asks, its buttons whole.
    resizeDocks({historyDock}, {std::max(zoom * 16 / 10, dockTest_->widget()->sizeHint().width())},
                Qt::Horizontal);
    QMenu* play = makeMenu(menuBar(), "mnuPlay", "&Play");
    QAction* test = makeItem(play, "actTest", "&Play what is held");
    test->setShortcut(Qt::Key_F5);
    on(test, [this] {
        // One setup is both remembered and sent, so the next session's panel starts from the same
        // values as this test.
        const TestSetup setup = testSetup();
        RememberTestSetup(engine_, doc_.mod().name, setup);
        emit testRequested(setup);
    });
    QAction* ask = makeItem(play, "actTestAsk", "Play &from...");
    ask->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    on(ask, [this] {
        dockTest_->show();
        dockTest_->raise(); // over the history it shares a place with
        spnTestLevel_->setFocus();
    });
    QAction* replay = makeItem(play, "actReplay", "&Replay the last test");
    replay->setShortcut(Qt::Key_F6);
    on(replay, [this] { replayLastTest(); });
    play->addSeparator();
    on(makeItem(play, "actPlaytest", "Play-&test..."), [this] { emit playtestRequested(); });
    QMenu* view = makeMenu(menuBar(), "mnuView", "&View");
    QAction* textItem = makeItem(view, "actText", "&Text of the file");
    textItem->setShortcut(Qt::Key_F4);
    textItem->setCheckable(true);
    on(textItem, [this] { toggleText(); });

    // These texts are there for measuring: the minimum width below is taken while each name
    // carries its mark, and markFiles() later in this constructor writes the real ones.
    for (const ModDocumentFile& f : doc_.files())
        lstFiles_->addItem(qs(f.name + " *")); // as wide as a changed name
    // Every name shows whole, at any zoom, up to a third of the screen.
    lstFiles_->setMinimumWidth(std::min(
        lstFiles_->sizeHintForColumn(0) + lstFiles_->verticalScrollBar()->sizeHint().width() +
            2 * lstFiles_->frameWidth(),
        QGuiApplication::primaryScreen()->availableGeometry().width() / 3));
    // The row is -1 when no file is selected, and then the view stays as it is.
    on(lstFiles_, &QListWidget::currentRowChanged, [this](int row) {
        if (row >= 0)
            showFile(size_t(row));
    });
    // The signal also fires when the code fills the box; typed() tells the two apart by
    // mirroring_.
    on(txtFile_, &QPlainTextEdit::textChanged, [this] { typed(); });
    // Undo and redo end a run of typing: the next key starts a step of its own.
    on(history_, &QUndoStack::indexChanged, [this] { markFiles(); });

    watcher_ = new QFileSystemWatcher(this);
    timDisk_ = new QTimer(this);
    timDisk_->setSingleShot(true);
    timDisk_->setInterval(kDiskSettleMs);
    on(timDisk_, [this] { readDiskAgain(); });
    on(watcher_, &QFileSystemWatcher::fileChanged, [this] { timDisk_->start(); });
    on(watcher_, &QFileSystemWatcher::directoryChanged, [this] { timDisk_->start(); });
    watchFiles();
    timAutosave_ = new QTimer(this);
    timAutosave_->setSingleShot(true);
    timAutosave_->setInterval(kAutosaveMs);
    on(timAutosave_, [this] { keepAutosave(); });
    timCheck_ = new QTimer(this);
    timCheck_->setSingleShot(true);
    timCheck_->setInterval(kCheckAfterMs);
    on(timCheck_, [this] { startCheck(); });
    // Unlike the timers above this one repeats. startCheck() starts it and checked() stops it once
    // the result is there.
    timChecked_ = new QTimer(this);
    timChecked_->setInterval(kCheckPollMs);
    on(timChecked_, [this] { checked(); });

    // Inside the screen, whatever its size.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // At zoom 100 the window asks for 1300 by 720, cut to 95 percent of the screen's available
    // width and height.
    resize(std::min(zoom * 13, screen.width() * 19 / 20),
           std::min(zoom * 72 / 10, screen.height() * 19 / 20));
    // Must follow resize(): rect().center() is half the window's size, which is subtracted from
    // the screen's centre to get the top left corner.
    move(screen.center() - rect().center());

    markFiles();
    // Moves the current row from -1 to 0, and the signal connected above then calls showFile(0),
    // which fills the view.
    lstFiles_->setCurrentRow(0);
    lstFiles_->setFocus();
    offerAutosave();
    // Comes after the autosave question, as restored texts go straight into the document without
    // asking for a check; this first check therefore covers them.
    startCheck();
}

namespace {

// A data file of the document as it is held; none when it has no format or cannot be followed.
std::optional<DataText> heldText(const ModDocumentFile& f)
{
    // The format is chosen by the bare file name, without its folder.
    const FileFormat* format = FindFormat(QFileInfo(qs(f.path)).fileName().toStdString());
    if (!format || !f.isText())
        return std::nullopt;
    try {
        // A half-typed file may fail to parse. That is an expected state in an editor, so the
        // callers get no value and carry on with the other files.
        return DataText::Parse(*format, f.held, f.name);
    } catch (const ReadError&) {
        return std::nullopt;
    }
}

} // namespace

// Builds what a cell's list offers, as a label, the value to write and sometimes a picture. Rows
// and elements come from the held texts, so unsaved edits count; pictures come from the folders on
// disk. Other kinds of field get an empty list.
std::vector<FileTable::Choice> EditorWindow::choicesFor(const FieldFormat& f) const
{
    std::vector<FileTable::Choice> choices;
    if (f.kind == FieldKind::Row && !f.rowOf.empty()) {
        for (const ModDocumentFile& file : doc_.files())
            if (QFileInfo(qs(file.path)).fileName().toStdString() == f.rowOf)
                if (const std::optional<DataText> rows = heldText(file))
                    for (int r = 0; r < rows->rows(0); ++r) {
                        // A row without a name cell is listed by its number alone. Row 3 with the
                        // name "Bat" reads "Bat (row 3)" and writes "3"; without the name it reads
                        // "row 3".
                        const CellText* name = rows->cell(0, r, "name");
                        const std::string row = "row " + std::to_string(r);
                        choices.push_back(
                            {name ? name->value + " (" + row + ")" : row, std::to_string(r)});
                    }
    } else if (f.kind == FieldKind::Picture) {
        // The pairs the folders hold (base + P beside mask + P), or the files of one folder.
        const QDir base(qs(doc_.baseFolder())), mask(qs(doc_.maskFolder()));
        // Pairs are searched from the base folder, and the mask is looked up for each file found
        // there.
        const QDir& folder = f.pictureIn == PictureIn::Mask ? mask : base;
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            const std::string path = folder.filePath(name).toStdString();
            if (f.pictureIn != PictureIn::Pair) {
                choices.push_back({name.toStdString(), name.toStdString(), thumbnail(path)});
                continue;
            }
            // Drops the four letters of "base": "base12.bmp" gives "12.bmp", which is offered if
            // "mask12.bmp" exists in the mask folder. The cut is harmless for other names, since
            // the test below rejects them.
            const std::string pair = name.mid(4).toStdString();
            if (name.startsWith("base", Qt::CaseInsensitive) &&
                QFileInfo::exists(qs(resolveInside(doc_.maskFolder(), "mask" + pair))))
                choices.push_back({pair, pair, thumbnail(path)});
        }
    } else if (f.kind == FieldKind::Element) {
        // The words the MOD's enemies and spells use.
        std::vector<std::string> words;
        // Element words have no file that lists them, so they are gathered from the cells that use
        // them. Empty cells are skipped, because the "(none)" choice below covers them.
        for (const ModDocumentFile& file : doc_.files())
            if (const std::optional<DataText> text = heldText(file))
                for (const CellText& c : text->cells())
                    if (c.field && c.field->kind == FieldKind::Element && !c.value.empty() &&
                        std::find(words.begin(), words.end(), c.value) == words.end())
                        words.push_back(c.value);
        std::sort(words.begin(), words.end());
        // Added after the sort and straight to the choices, so that it stays first whatever the
        // words are.
        choices.push_back({"(none)", ""});
        for (const std::string& w : words)
            choices.push_back({w, w});
    }
    return choices;
}

// ProblemFile() may find no file; an empty optional equals no index, so such a problem is left out
// here.
std::vector<Problem> EditorWindow::problemsOf(size_t file) const
{
    std::vector<Problem> of;
    for (const Problem& p : problems_.problems)
        if (ProblemFile(doc_, p) == file)
            of.push_back(p);
    return of;
}

// Describes the MOD as it is on disk: schemes that do not exist there yet are left out, and the
// note warns when the held texts differ from the saved ones.
PlaytestMod EditorWindow::playtestMod() const
{
    PlaytestMod mod{doc_.mod().name, doc_.folder(), {}, {}};
    for (const ModDocumentFile& f : doc_.files())
        if (f.kind == ModFileKind::Scheme && f.exists)
            mod.schemes.push_back(QFileInfo(qs(f.name)).completeBaseName().toStdString());
    if (doc_.changed())
        mod.note = "It plays the saved files: the editor's changes are not saved yet.";
    return mod;
}

QImage EditorWindow::thumbnail(const std::string& picturePath) const
{
    const SpritePreview pair = PreviewSpritePair(engine_.sv.pictures, doc_, picturePath);
    const QImage base = imageOf(pair.base), mask = imageOf(pair.mask);
    constexpr int gap = 1;
    // The base and mask stand side by side with one pixel between them: two 32 by 32 pictures give
    // 65 by 32.
    QImage both(base.width() + gap + mask.width(), std::max(base.height(), mask.height()),
                QImage::Format_ARGB32);
    // When neither picture could be read the height is 0, which makes a null image that cannot be
    // painted on; the choice then has no thumbnail.
    if (both.isNull())
        return {};
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawImage(0, 0, base);
    p.drawImage(base.width() + gap, 0, mask);
    return both;
}

// Runs in the constructor before the Play menu is made, since the menu's code and the dock layout
// need the panel.
void EditorWindow::buildTestPanel()
{
    dockTest_ = make<QDockWidget>(this, "dockTest", "Test game");
    auto* panel = new QWidget(dockTest_);
    auto* form = new QFormLayout(panel);
    spnTestLevel_ = make<QSpinBox>(panel, "spnTestLevel");
    spnTestLevel_->setRange(1, 999);
    spnTestDiff_ = make<QSpinBox>(panel, "spnTestDiff");
    spnTestDiff_->setRange(1, 25);
    spnTestSeed_ = make<QSpinBox>(panel, "spnTestSeed");
    spnTestSeed_->setRange(0, std::numeric_limits<int>::max());
    lstTestTypes_ = make<QListWidget>(panel, "lstTestTypes");
    lstTestTypes_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents); // as its names
    auto* play = make<QPushButton>(panel, "comTest", "Play (F5)");
    auto* replay = make<QPushButton>(panel, "comReplay", "Replay the last test (F6)");
    lblDivergence_ = make<QLabel>(panel, "lblDivergence");
    lblDivergence_->setWordWrap(true);
    form->addRow("Level:", spnTestLevel_);
    form->addRow("Difficulty:", spnTestDiff_);
    form->addRow("Seed:", spnTestSeed_);
    form->addRow("Enemy types:", lstTestTypes_);
    form->addRow(play);
    form->addRow(replay);
    form->addRow(lblDivergence_);
    dockTest_->setWidget(scrolled(panel));
    addDockWidget(Qt::RightDockWidgetArea, dockTest_);
    // The action is looked up by name at the click because it does not exist yet when this is
    // connected. Going through it gives the button and F5 the same path.
    on(play, [this] { findChild<QAction*>("actTest")->trigger(); });
    on(replay, [this] { replayLastTest(); });
    const TestSetup remembered = RememberedTestSetup(engine_, doc_.mod().name);
    spnTestLevel_->setValue(remembered.level);
    spnTestDiff_->setValue(remembered.difficulty);
    // The seed is held in 64 bits but the box takes an int. The minimum is taken before the cast,
    // so 3000000000 becomes 2147483647 and does not wrap to a negative number.
    spnTestSeed_->setValue(
        int(std::min<uint64_t>(remembered.seed, std::numeric_limits<int>::max())));
    fillTestTypes(remembered);
}

// Ticks are matched to types by their place in the list, so the list of flags follows the order of
// the rows in the file.
void EditorWindow::fillTestTypes(const TestSetup& remembered)
{
    // The enemy types by their names in enemy.txt as it is held.
    std::vector<std::string> names;
    for (const ModDocumentFile& f : doc_.files())
        if (f.kind == ModFileKind::Data && QFileInfo(qs(f.path)).fileName() == "enemy.txt") {
            try {
                const DataText text = DataText::Parse(*FindFormat("enemy.txt"), f.held, f.name);
                for (int r = 0; r < text.rows(0); ++r)
                    if (const CellText* c = text.cell(0, r, "name"))
                        names.push_back(c->value);
            } catch (const ReadError&) {
            }
        }
    // The names are gathered before the list is emptied, and the setup passed in is a value of its
    // own, so refilling from testSetup() keeps the ticks the list had.
    lstTestTypes_->clear();
    for (size_t t = 0; t < names.size(); ++t) {
        auto* item = new QListWidgetItem(qs(names[t]), lstTestTypes_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An empty list of flags ticks all types, as for a MOD with no remembered choice. A
        // shorter list leaves the rest unticked: with flags for two types, a third starts off.
        const bool on =
            remembered.types.empty() || (t < remembered.types.size() && remembered.types[t]);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// Collects the panel's values; types gets one flag for each list item, ticked or not, so that an
// index in it is a place in the list.
TestSetup EditorWindow::testSetup() const
{
    TestSetup s;
    s.level = spnTestLevel_->value();
    s.difficulty = spnTestDiff_->value();
    s.seed = uint64_t(spnTestSeed_->value());
    for (int t = 0; t < lstTestTypes_->count(); ++t)
        s.types.push_back(lstTestTypes_->item(t)->checkState() == Qt::Checked);
    return s;
}

// Keeps one test; a later one replaces it, and replayLastTest() runs whichever came last.
void EditorWindow::setLastTest(Replay test)
{
    lastTest_ = std::move(test);
}

// Runs the recorded test again on the texts as held now, so the effect of an edit can be compared
// with the game that was played. The outcome goes to the panel and the status bar, and is returned
// to the caller as well.
QString EditorWindow::replayLastTest()
{
    const QString said =
        lastTest_ ? qs(DivergenceText(ReplayOnHeld(engine_.sv.pictures, engine_.sv.programFolder,
                                                   doc_, *lastTest_)))
                  : QString("No test game yet: F5 plays one.");
    lblDivergence_->setText(said);
    statusBar()->showMessage(said);
    dockTest_->show();
    dockTest_->raise();
    return said;
}

EditorWindow::~EditorWindow()
{
    history_->blockSignals(true); // its clear on the way out must not reach a window half gone
    // The check's thread uses the engine's pictures by reference, so it must finish before the
    // window lets go. The future is valid from startCheck() until checked() takes the result.
    if (check_.valid())
        check_.wait();
}

// Puts file i in the view and chooses its page: pictures go to the sprite pane, data files to the
// table, other texts to the text box. It ends the run of typing, so edits before and after a
// change of file do not merge.
void EditorWindow::showFile(size_t i)
{
    ++typingRun_;
    shown_ = i;
    // Setting the row emits currentRowChanged, which calls this method again for the same file. By
    // then the current row is i, so the inner call does not set it and the recursion stops there.
    if (lstFiles_->currentRow() != int(i))
        lstFiles_->setCurrentRow(int(i));
    const ModDocumentFile& f = doc_.file(i);
    if (f.kind == ModFileKind::Picture) {
        sprite_->show(PreviewSpritePair(engine_.sv.pictures, doc_, f.path));
        middle_->setCurrentWidget(sprite_);
        return;
    }
    // A file that is not text is not offered to the table; a true answer from show() means the
    // table could take the file.
    const bool table =
        f.isText() && table_->show(f.held, QFileInfo(qs(f.path)).fileName().toStdString());
    if (table) {
        table_->markProblems(problemsOf(shown_));
        showRowSprite();
    }
    // The box is filled even when the table is in front, so its text and row marks are ready when
    // the user switches to it.
    text_ = std::make_unique<ShownText>(f.held);
    // setPlainText() emits textChanged; while this flag is set typed() ignores it, so filling the
    // box is not taken for an edit.
    mirroring_ = true;
    txtFile_->setPlainText(f.isText() ? text_->text() : QString());
    mirroring_ = false;
    txtFile_->setEnabled(f.isText());
    // The text box also serves as the fallback for a text with no table, whatever the user's wish.
    middle_->setCurrentWidget(table && !textWanted_ ? tablePage_ : txtFile_);
    markRowLines();
}

// The wish for text outlasts the file: toggled while a picture is shown, it leaves the page alone
// and takes effect at the next file that has a table.
void EditorWindow::toggleText()
{
    textWanted_ = !textWanted_;
    if (middle_->currentWidget() == tablePage_ || middle_->currentWidget() == txtFile_)
        showFile(shown_);
    (textWanted_ ? static_cast<QWidget*>(txtFile_) : table_)->setFocus();
}

bool EditorWindow::showingText() const
{
    return middle_->currentWidget() == txtFile_;
}

void EditorWindow::markRowLines()
{
    // The chosen row's lines, marked in the text.
    QList<QTextEdit::ExtraSelection> marks;
    // Without a parsed table, a shown text or a chosen table row there is nothing to mark, and the
    // empty list set at the end clears the old marks.
    if (const DataText* held = table_->text(); held && text_ && table_->table() >= 0)
        for (const RowLines& r : held->rowLines())
            if (r.table == table_->table() && r.row == table_->row()) {
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(txtFile_->document());
                // The first position sets the anchor, and the second moves the caret with the
                // anchor kept, so the row's lines become the selection. charAt() turns the
                // positions from rowLines() into positions in the shown text.
                mark.cursor.setPosition(int(text_->charAt(r.lines.begin)));
                mark.cursor.setPosition(int(text_->charAt(r.lines.end)), QTextCursor::KeepAnchor);
                mark.format.setBackground(QColor(225, 235, 255));
                marks << mark;
                if (showingText()) {
                    QTextCursor at(txtFile_->document());
                    at.setPosition(mark.cursor.selectionStart());
                    txtFile_->setTextCursor(at);
                }
            }
    txtFile_->setExtraSelections(marks);
}

void EditorWindow::showRowSprite()
{
    // The chosen row's first picture, found as the readers find it.
    std::string path;
    if (const DataText* held = table_->text())
        for (const CellText& c : held->cells())
            if (c.table == table_->table() && (c.table < 0 || c.row == table_->row()) && c.field &&
                c.field->kind == FieldKind::Picture && !c.value.empty()) {
                const PictureIn in = c.field->pictureIn;
                // A cell of a pair holds just the common part of the two names: "12.bmp" leads to
                // "base12.bmp" in the base folder.
                path = in == PictureIn::Mask   ? resolveInside(doc_.maskFolder(), c.value)
                       : in == PictureIn::Base ? resolveInside(doc_.baseFolder(), c.value)
                                               : resolveInside(doc_.baseFolder(), "base" + c.value);
                break;
            }
    // With no picture in the row the pane is hidden, which gives its room to the table.
    rowSprite_->setVisible(!path.empty());
    if (!path.empty())
        rowSprite_->show(PreviewSpritePair(engine_.sv.pictures, doc_, path));
}

// Turns the box's text back into file bytes and pushes them as a step. typingRun_ is not raised
// here, which is what lets one keystroke merge with the next.
void EditorWindow::typed()
{
    if (mirroring_ || !text_)
        return;
    const ModDocumentFile& f = doc_.file(shown_);
    std::string now = text_->edited(txtFile_->toPlainText());
    // Equal bytes push nothing, so a signal that changes no content leaves no empty step. Pushing
    // leads through redo() to setHeld(), which finds the box already right and leaves the caret
    // alone.
    if (now != f.held)
        history_->push(new SetFileBytes(*this, {{shown_, f.held, std::move(now)}}));
}

// Takes the shown file's bytes after a row was moved or removed, finds the values elsewhere that
// refer to rows by number, and asks whether to renumber them. Answering no still moves the row but
// leaves those values as they are.
void EditorWindow::moveRows(const std::string& bytes, const RowsMoved& moved)
{
    const bool removed = moved.how == RowsMoved::How::Removed;
    const std::vector<FollowedFile> followed = FollowRowsIn(doc_, shown_, bytes, moved);
    int values = 0;
    std::string where;
    for (const FollowedFile& f : followed) {
        values += f.values;
        where += (where.empty() ? "" : ", ") +
                 QFileInfo(qs(doc_.file(f.file).name)).fileName().toStdString();
    }
    // The count is tested first, so no question appears when nothing refers to the rows that
    // changed.
    const bool follow =
        values > 0 && engine_.sv.dialogs.confirm(
                          std::to_string(values) + " values in " + where + " name rows that " +
                              (removed ? "come after the one removed" : "change places") +
                              ". Renumber them, so they name the same rows?",
                          removed ? "Remove row" : "Move row");
    std::vector<SetFileBytes::Change> changes;
    std::string shownBytes = bytes;
    for (const FollowedFile& f : followed)
        if (!follow)
            break;
        else if (f.file == shown_)
            shownBytes = f.bytes;
        else
            changes.push_back({f.file, doc_.file(f.file).held, f.bytes});
    // The shown file goes last because SetFileBytes names the step after its last change and sends
    // the view there.
    changes.push_back({shown_, doc_.file(shown_).held, shownBytes});
    ++typingRun_; // one step over every file it changes
    history_->push(new SetFileBytes(*this, std::move(changes)));
    ++typingRun_;
}

// The way by which history steps reach the document and the window. It stores the bytes, brings
// the view, the test panel and the file list into line, and restarts the autosave and check
// timers. When setText() returns false nothing else is touched.
void EditorWindow::setHeld(size_t i, const std::string& bytes, bool goThere)
{
    if (!doc_.setText(i, bytes))
        return;
    if (i != shown_) {
        if (goThere)
            showFile(i); // an undo goes to the file it changes
    } else {
        // Made anew from the new bytes before anything reads it, since typed() and markRowLines()
        // translate through text_.
        text_ = std::make_unique<ShownText>(bytes);
        if (txtFile_->toPlainText() != text_->text()) { // not typed here: the view follows
            mirroring_ = true;
            // setPlainText() puts the caret at the start, so its place is saved first and put back
            // afterwards.
            const int at = txtFile_->textCursor().position();
            txtFile_->setPlainText(text_->text());
            QTextCursor c = txtFile_->textCursor();
            // The new text may be shorter: a caret at 50 in a text that now has 40 characters goes
            // to 40, as a position past the end is not valid.
            c.setPosition(std::min(at, int(text_->text().size())));
            txtFile_->setTextCursor(c);
            mirroring_ = false;
            // The text came from outside the box, for instance by undo, so the next key must begin
            // a new step and not extend an old one.
            ++typingRun_;
        }
        table_->refresh(bytes);
        markRowLines();
    }
    // testSetup() is evaluated before fillTestTypes() empties the list, so the present ticks are
    // carried over.
    if (QFileInfo(qs(doc_.file(i).path)).fileName() == "enemy.txt")
        fillTestTypes(testSetup()); // the types by their names as held
    markFiles();
    timAutosave_->start();
    checkSoon();
}

// Starting a running timer begins its wait again, so a quick series of edits leads to one check
// after the last of them.
void EditorWindow::checkSoon()
{
    timCheck_->start();
}

// True from the moment a check is due until its result has been taken, including the time when it
// has finished but checked() has not yet collected it.
bool EditorWindow::checking() const
{
    return timCheck_->isActive() || check_.valid();
}

void EditorWindow::startCheck()
{
    // The flag is a yes or no, so several requests during one check lead to one more check and not
    // to a queue.
    if (check_.valid()) {
        checkAgain_ = true; // one at a time; the next takes what is held then
        return;
    }
    // On a copy of the held texts, in a thread of its own: typing goes on meanwhile.
    check_ = std::async(std::launch::async,
                        [&pictures = engine_.sv.pictures, program = engine_.sv.programFolder,
                         doc = doc_] { return CheckHeld(pictures, program, doc); });
    timChecked_->start();
}

void EditorWindow::checked()
{
    // A wait of zero seconds just asks for the state, so the window never blocks on a check that
    // is still running.
    if (!check_.valid() || check_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    timChecked_->stop();
    // get() also makes the future invalid, which is what allows startCheck() to start the next
    // one.
    problems_ = check_.get();
    lstIssues_->clear();
    comMend_->hide();
    for (size_t k = 0; k < problems_.problems.size(); ++k) {
        // As "--check MOD" prints it: the file from the MOD's folder on.
        Problem p = problems_.problems[k];
        // The name is changed on a copy: problems_ keeps the original, from which ProblemFile()
        // finds the file again later.
        if (const std::optional<size_t> file = ProblemFile(doc_, p))
            p.file = lastName(doc_.folder()) + "/" + doc_.file(*file).name;
        auto* item = new QListWidgetItem(qs(ProblemLine(p)), lstIssues_);
        item->setData(Qt::UserRole, int(k));
        item->setForeground(p.kind == Problem::Kind::Error ? QColor(170, 0, 0)
                                                           : QColor(140, 90, 0));
    }
    // The marks are set just for the table in front; showFile() sets them for a table that is
    // opened later.
    if (middle_->currentWidget() == tablePage_)
        table_->markProblems(problemsOf(shown_));
    const int errors = problems_.count(Problem::Kind::Error);
    const int warnings = problems_.count(Problem::Kind::Warning);
    // One error and two warnings read "1 error, 2 warnings".
    lblIssues_->setText(errors + warnings == 0 ? QString("No problems")
                                               : QString("%1 error%2, %3 warning%4")
                                                     .arg(errors)
                                                     .arg(errors == 1 ? "" : "s")
                                                     .arg(warnings)
                                                     .arg(warnings == 1 ? "" : "s"));
    markFiles();
    // The text changed while this check ran. The flag is cleared before the restart, so the new
    // check does not ask for yet another.
    if (checkAgain_) {
        checkAgain_ = false;
        startCheck();
    }
}

// The list shows the problems in their own order, so the row is the index. The test covers -1,
// which is what the list gives when no row is chosen.
std::optional<Mend> EditorWindow::mendShown() const
{
    const int row = lstIssues_->currentRow();
    if (row < 0 || size_t(row) >= problems_.problems.size())
        return std::nullopt;
    return PlainMend(doc_, problems_.problems[size_t(row)]);
}

// The button shows just for a problem that has a mend, and its label is the mend's own
// description.
void EditorWindow::offerMend()
{
    const std::optional<Mend> mend = mendShown();
    comMend_->setVisible(mend.has_value());
    if (mend)
        comMend_->setText(qs(mend->what));
}

void EditorWindow::goTo(const Problem& p)
{
    const std::optional<size_t> file = ProblemFile(doc_, p);
    if (!file)
        return;
    // A problem without a line has no place to go to in the text, so the wish for text is dropped
    // and the table, if the file has one, can point at it.
    textWanted_ = textWanted_ && p.line > 0;
    showFile(*file);
    if (middle_->currentWidget() == tablePage_) {
        table_->goTo(p);
        return;
    }
    QTextCursor at(txtFile_->document()->findBlockByNumber(std::max(0, p.line - 1)));
    txtFile_->setTextCursor(at);
    txtFile_->setFocus();
}

// Rebuilds each entry from the document and the latest problems, so it can be called after any
// change. It relies on the list having its entries in the order of the document's files.
void EditorWindow::markFiles()
{
    std::vector<int> errors(doc_.files().size()), warnings(doc_.files().size());
    for (const Problem& p : problems_.problems)
        if (const std::optional<size_t> i = ProblemFile(doc_, p))
            ++(p.kind == Problem::Kind::Error ? errors : warnings)[*i];
    for (size_t i = 0; i < doc_.files().size(); ++i) {
        const ModDocumentFile& f = doc_.file(i);
        QListWidgetItem* item = lstFiles_->item(int(i));
        item->setText(qs(f.name) + (f.changed() ? " *" : ""));
        QFont font = item->font();
        font.setBold(f.changed());
        font.setItalic(!f.exists);
        item->setFont(font);
        // Errors outrank warnings, so a file with both is shown in the error colour.
        item->setForeground(errors[i]     ? QColor(170, 0, 0)
                            : warnings[i] ? QColor(140, 90, 0)
                                          : QColor(palette().color(QPalette::Text)));
        QStringList tip;
        if (!f.exists)
            tip << "Not in the MOD yet";
        if (f.changed())
            tip << "Changed, not saved";
        if (errors[i] || warnings[i])
            tip << QString("%1 errors, %2 warnings").arg(errors[i]).arg(warnings[i]);
        item->setToolTip(tip.join('\n'));
    }
    // Drives the "[*]" mark in the window's title.
    setWindowModified(doc_.changed());
}

// Returns true when each file was written. closeEvent() depends on this: a failed save keeps the
// window open.
bool EditorWindow::save()
{
    // Ends the run of typing, so that undo can stop at the text as it was saved.
    ++typingRun_;
    const std::vector<std::string> failed = doc_.save();
    markFiles();
    // Done at once and not by the timer, so the autosave is brought into line with what has just
    // been saved.
    keepAutosave();
    watchFiles(); // a file written for the first time is watched from now on
    if (failed.empty()) {
        statusBar()->showMessage("Saved");
        return true;
    }
    std::string text = "These files could not be saved:";
    // save() gives back names, and find() turns each into its file again to learn the path and the
    // reason for the failure.
    for (const std::string& name : failed)
        text += "\n" + name + ": " + writeFailureReason(doc_.file(*doc_.find(name)).path);
    engine_.sv.dialogs.error(text, kTitle);
    return false;
}

// Can be called again at any time: it adds what is missing and removes nothing. The folders are
// watched beside the files, because a file that is replaced or newly made shows up as a change of
// its folder.
void EditorWindow::watchFiles()
{
    QStringList paths;
    for (const ModDocumentFile& f : doc_.files())
        if (f.isText()) {
            if (f.exists)
                paths << qs(f.path);
            paths << QFileInfo(qs(f.path)).absolutePath();
        }
    // Files in one folder add the same folder path each time, so the repeats are dropped.
    paths.removeDuplicates();
    const QStringList watched = watcher_->files() + watcher_->directories();
    for (const QString& p : paths)
        if (!watched.contains(p) && QFileInfo::exists(p))
            watcher_->addPath(p);
}

// Runs once the signals have settled. The signal's path is not used; each file is compared with
// the disk, so one pass covers a burst that touched several.
void EditorWindow::readDiskAgain()
{
    // An atomic save by another program drops the file from the watch: it is added again.
    watchFiles();
    for (size_t i = 0; i < doc_.files().size(); ++i) {
        const OutsideChange change = doc_.diskChanged(i);
        if (change == OutsideChange::None)
            continue;
        const std::string name = doc_.file(i).name;
        if (change == OutsideChange::Conflict) {
            const int answer = engine_.sv.dialogs.choose(
                name + " was changed by another program while it has changes of yours here.",
                kTitle, {"Keep mine", "Take theirs"});
            // The answer is the button's index. Anything but 1, "Take theirs", keeps the user's
            // own text, so closing the question loses no edits.
            if (answer == 1) {
                doc_.takeTheirs(i);
                statusBar()->showMessage(qs("Took " + name + " as the other program wrote it"));
            } else {
                doc_.keepMine(i);
            }
        } else {
            statusBar()->showMessage(qs("Reloaded " + name));
        }
        // The new text did not come through setHeld(), so the view is filled again here.
        if (i == shown_)
            showFile(i);
    }
    markFiles();
}

void EditorWindow::offerAutosave()
{
    const std::string& user = engine_.sv.userFolder;
    // Without a user folder there is nowhere an autosave could be, and a read-only MOD has no
    // edits to take back.
    if (user.empty() || doc_.readOnly())
        return;
    const std::optional<std::string> kept = FindAutosave(user, doc_.mod());
    if (!kept)
        return;
    if (engine_.sv.dialogs.confirm("Changes to \"" + doc_.mod().name +
                                       "\" were not saved when the editor last closed. Take "
                                       "them back?",
                                   kTitle) &&
        doc_.restoreAutosave(*kept)) {
        // The restored texts bypass the history, so the view and the file list are refreshed here
        // by hand.
        showFile(shown_);
        markFiles();
        return;
    }
    // A copy that was declined is removed, so the same question does not come back at the next
    // start.
    removeFile(AutosavePath(user, doc_.mod()));
}

void EditorWindow::keepAutosave()
{
    // The same conditions as in offerAutosave(), so no copy is written that would not be offered
    // later.
    if (!engine_.sv.userFolder.empty() && !doc_.readOnly())
        KeepAutosave(engine_.sv.userFolder, doc_);
}

// Ignoring the event is what keeps the window open. That happens on "Cancel", on a question closed
// without an answer, and when "Save" could not write a file.
void EditorWindow::closeEvent(QCloseEvent* ev)
{
    if (doc_.changed()) {
        const int answer =
            engine_.sv.dialogs.choose("\"" + doc_.mod().name + "\" has changes that are not saved.",
                                      kTitle, {"Save", "Discard", "Cancel"});
        if (answer == 0 && !save()) {
            ev->ignore();
            return;
        }
        if (answer != 0 && answer != 1) {
            ev->ignore();
            return;
        }
        // The user gave the changes up; if the copy stayed, the next start would offer them again.
        if (answer == 1 && !engine_.sv.userFolder.empty())
            removeFile(AutosavePath(engine_.sv.userFolder, doc_.mod()));
    }
    // A timer still running could fire after the window has closed and write the discarded changes
    // back into an autosave.
    timAutosave_->stop();
    QMainWindow::closeEvent(ev);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* ev)
{
    // The text box would take Ctrl+Z for its own history: it goes to the window's.
    if (watched == txtFile_ && ev->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(ev);
        // The key for redo differs between platforms and need not be Ctrl+Shift+Z, the one the
        // window's redo action uses, so that combination is tested by itself.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            QKeySequence(key->keyCombination()) == QKeySequence("Ctrl+Shift+Z")) {
            ev->ignore(); // the window's shortcut runs
            // Qt sends ShortcutOverride first to ask whether the focused widget wants the key for
            // itself. Returning true keeps the event from the text box, and the ignored event
            // tells Qt to go on with the shortcut.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, ev);
}

} // namespace zb
