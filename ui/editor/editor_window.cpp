// The MOD editor's window.
#include "ui/editor/editor_window.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "ui/editor/shown_text.h"
#include "ui/editor/sprite_pane.h"
#include "ui/ui_util.h"

namespace zb {

namespace {

constexpr const char* kTitle = "Zimbrool editor";
constexpr int kDiskSettleMs = 200; // a save by another program comes as a burst of signals
constexpr int kAutosaveMs = 2000;

} // namespace

// One step of the history: a file's bytes before and after. Typing in one file is one step
// until the editor starts another run (another file, a save, an undo).
class SetFileBytes : public QUndoCommand {
public:
    SetFileBytes(EditorWindow& w, size_t file, std::string before, std::string after)
        : w_(w), file_(file), run_(w.typingRun_), before_(std::move(before)),
          after_(std::move(after))
    {
        setText(qs(w.doc_.file(file).name));
    }
    void redo() override { w_.setHeld(file_, after_); }
    void undo() override { w_.setHeld(file_, before_); }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const SetFileBytes*>(other);
        if (next->file_ != file_ || next->run_ != run_)
            return false;
        after_ = next->after_;
        return true;
    }

private:
    EditorWindow& w_;
    size_t file_;
    int run_;
    std::string before_, after_;
};

EditorWindow::EditorWindow(Engine& engine, ModDocument doc)
    : engine_(engine), doc_(std::move(doc)), history_(new QUndoStack(this))
{
    setObjectName("frmEditor");
    setAttribute(Qt::WA_DeleteOnClose, false);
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
    txtFile_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtFile_->setUndoRedoEnabled(false); // the window's history holds every edit
    txtFile_->setReadOnly(doc_.readOnly());
    txtFile_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtFile_->installEventFilter(this);
    middle_->addWidget(txtFile_);
    sprite_ = new SpritePane(middle_);
    middle_->addWidget(sprite_);
    split->setStretchFactor(1, 1);
    column->addWidget(split);
    setCentralWidget(central);

    auto* historyDock = make<QDockWidget>(this, "dockHistory", "History");
    historyDock->setWidget(make<QUndoView>(historyDock, "lstHistory", history_));
    addDockWidget(Qt::RightDockWidgetArea, historyDock);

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

    for (const ModDocumentFile& f : doc_.files())
        lstFiles_->addItem(qs(f.name));
    on(lstFiles_, &QListWidget::currentRowChanged, [this](int row) {
        if (row >= 0)
            showFile(size_t(row));
    });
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

    // Inside the screen, whatever its size.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(std::min(1100, screen.width() * 9 / 10), std::min(720, screen.height() * 9 / 10));
    move(screen.center() - rect().center());

    markFiles();
    lstFiles_->setCurrentRow(0);
    offerAutosave();
}

EditorWindow::~EditorWindow()
{
    history_->blockSignals(true); // its clear on the way out must not reach a window half gone
}

void EditorWindow::showFile(size_t i)
{
    ++typingRun_;
    shown_ = i;
    if (lstFiles_->currentRow() != int(i))
        lstFiles_->setCurrentRow(int(i));
    const ModDocumentFile& f = doc_.file(i);
    if (f.kind == ModFileKind::Picture) {
        sprite_->show(PreviewSpritePair(engine_.sv.pictures, doc_, f.path));
        middle_->setCurrentWidget(sprite_);
        return;
    }
    text_ = std::make_unique<ShownText>(f.held);
    mirroring_ = true;
    txtFile_->setPlainText(f.isText() ? text_->text() : QString());
    mirroring_ = false;
    txtFile_->setEnabled(f.isText());
    middle_->setCurrentWidget(txtFile_);
}

void EditorWindow::typed()
{
    if (mirroring_ || !text_)
        return;
    const ModDocumentFile& f = doc_.file(shown_);
    std::string now = text_->edited(txtFile_->toPlainText());
    if (now != f.held)
        history_->push(new SetFileBytes(*this, shown_, f.held, std::move(now)));
}

void EditorWindow::setHeld(size_t i, const std::string& bytes)
{
    if (!doc_.setText(i, bytes))
        return;
    if (i == shown_) {
        text_ = std::make_unique<ShownText>(bytes);
        if (txtFile_->toPlainText() != text_->text()) { // an undo or a redo: the view follows
            mirroring_ = true;
            const int at = txtFile_->textCursor().position();
            txtFile_->setPlainText(text_->text());
            QTextCursor c = txtFile_->textCursor();
            c.setPosition(std::min(at, int(text_->text().size())));
            txtFile_->setTextCursor(c);
            mirroring_ = false;
            ++typingRun_;
        }
    } else {
        showFile(i); // an undo goes to the file it changes
    }
    markFiles();
    timAutosave_->start();
}

void EditorWindow::markFiles()
{
    for (size_t i = 0; i < doc_.files().size(); ++i) {
        const ModDocumentFile& f = doc_.file(i);
        QListWidgetItem* item = lstFiles_->item(int(i));
        item->setText(qs(f.name) + (f.changed() ? " *" : ""));
        QFont font = item->font();
        font.setBold(f.changed());
        font.setItalic(!f.exists);
        item->setFont(font);
        item->setToolTip(!f.exists     ? "Not in the MOD yet"
                         : f.changed() ? "Changed, not saved"
                                       : QString());
    }
    setWindowModified(doc_.changed());
}

bool EditorWindow::save()
{
    ++typingRun_;
    const std::vector<std::string> failed = doc_.save();
    markFiles();
    keepAutosave();
    watchFiles(); // a file written for the first time is watched from now on
    if (failed.empty()) {
        statusBar()->showMessage("Saved");
        return true;
    }
    std::string text = "These files could not be saved:";
    for (const std::string& name : failed)
        text += "\n" + name + ": " + writeFailureReason(doc_.file(*doc_.find(name)).path);
    engine_.sv.dialogs.error(text, kTitle);
    return false;
}

void EditorWindow::watchFiles()
{
    QStringList paths;
    for (const ModDocumentFile& f : doc_.files())
        if (f.isText()) {
            if (f.exists)
                paths << qs(f.path);
            paths << QFileInfo(qs(f.path)).absolutePath();
        }
    paths.removeDuplicates();
    const QStringList watched = watcher_->files() + watcher_->directories();
    for (const QString& p : paths)
        if (!watched.contains(p) && QFileInfo::exists(p))
            watcher_->addPath(p);
}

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
            if (answer == 1) {
                doc_.takeTheirs(i);
                statusBar()->showMessage(qs("Took " + name + " as the other program wrote it"));
            } else {
                doc_.keepMine(i);
            }
        } else {
            statusBar()->showMessage(qs("Reloaded " + name));
        }
        if (i == shown_)
            showFile(i);
    }
    markFiles();
}

void EditorWindow::offerAutosave()
{
    const std::string& user = engine_.sv.userFolder;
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
        showFile(shown_);
        markFiles();
        return;
    }
    removeFile(AutosavePath(user, doc_.mod()));
}

void EditorWindow::keepAutosave()
{
    if (!engine_.sv.userFolder.empty() && !doc_.readOnly())
        KeepAutosave(engine_.sv.userFolder, doc_);
}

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
        if (answer == 1 && !engine_.sv.userFolder.empty())
            removeFile(AutosavePath(engine_.sv.userFolder, doc_.mod()));
    }
    timAutosave_->stop();
    QMainWindow::closeEvent(ev);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* ev)
{
    // The text box would take Ctrl+Z for its own history: it goes to the window's.
    if (watched == txtFile_ && ev->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(ev);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            QKeySequence(key->keyCombination()) == QKeySequence("Ctrl+Shift+Z")) {
            ev->ignore(); // the window's shortcut runs
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, ev);
}

} // namespace zb
