// Watching the running MOD's files and reading it again once a save has settled, with the
// outcome on a status line.
#include "ui/mod_watcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

#include "content/mod_files.h"
#include "core/engine.h"
#include "shell/load_mod.h"
#include "shell/reload.h"
#include "ui/frm_play.h"
#include "ui/ui_util.h"

namespace zb {

namespace {

// Longer than the longest burst of signals one save gives (65 ms seen), short enough that the
// reload is on screen within half a second of the save.
constexpr int kSettleMs = 150;
constexpr int kStatusShownMs = 8000;

} // namespace

ModWatcher::ModWatcher(Engine& engine, FrmPlay& window)
    : engine_(engine), window_(window),
      status_(make<QLabel>(static_cast<QWidget*>(&window), "lblReloadStatus"))
{
    settle_.setSingleShot(true);
    fade_.setSingleShot(true);
    status_->setAttribute(Qt::WA_TransparentForMouseEvents);
    status_->setAutoFillBackground(true);
    status_->setMargin(3);
    status_->hide();
    on(&watcher_, &QFileSystemWatcher::fileChanged, [this] { settle_.start(kSettleMs); });
    on(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { settle_.start(kSettleMs); });
    on(&settle_, &QTimer::timeout, [this] { settle(); });
    on(&fade_, &QTimer::timeout, [this] { status_->hide(); });
}

QMap<QString, QDateTime> ModWatcher::snapshot() const
{
    // Only what the MOD names: a file beside them changes nothing the program reads.
    QMap<QString, QDateTime> files;
    for (const QString& name : named_)
        if (const QFileInfo f(name); f.exists())
            files.insert(name, f.lastModified());
    return files;
}

void ModWatcher::watch()
{
    if (engine_.game.modPath != modPath_)
        rewatch();
}

void ModWatcher::rewatch()
{
    const Engine& e = engine_;
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    modPath_ = e.game.modPath;
    folders_.clear();
    for (const std::string& sub : {std::string(), e.iface.dataFolder, e.iface.baseFolder,
                                   e.iface.maskFolder, e.iface.musicFolder, e.iface.helpFolder}) {
        const QString folder = QString::fromStdString(ModFilePath(e, sub));
        if (QFileInfo(folder).isDir() && !folders_.contains(QDir(folder).absolutePath()))
            folders_ << QDir(folder).absolutePath();
    }
    named_.clear();
    for (const ModFile& file : NamedModFiles(e))
        named_ << QFile::decodeName(file.path.c_str());
    files_ = snapshot();
    // A folder alone gives no signal for a file written in place; a file alone is lost once
    // an editor saves it by renaming a new one over it: both are watched.
    if (!folders_.isEmpty())
        watcher_.addPaths(folders_);
    if (!files_.isEmpty())
        watcher_.addPaths(files_.keys());
}

void ModWatcher::settle()
{
    // A game (or a box that waits for an answer) holds the MOD: try again once it is over.
    if (!CanReloadMod(engine_) || QApplication::activeModalWidget()) {
        settle_.start(kSettleMs);
        return;
    }
    if (engine_.game.modPath != modPath_)
        return rewatch(); // another MOD came in meanwhile
    const QMap<QString, QDateTime> now = snapshot();
    QStringList changed;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (files_.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = files_.begin(); it != files_.end(); ++it)
        if (!now.contains(it.key()))
            changed << it.key();
    if (changed.isEmpty())
        return;
    std::string what = QFileInfo(changed.front()).fileName().toStdString();
    if (changed.size() > 1)
        what += " and " + std::to_string(changed.size() - 1) + " more files";
    std::string status;
    window_.run([&](Engine& e) { status = ReloadMod(e, what); });
    rewatch(); // files renamed over, added or removed
    show(QString::fromStdString(status), status.rfind("Reloaded", 0) != 0);
}

void ModWatcher::show(const QString& text, bool problem)
{
    status_->setText(text);
    status_->setStyleSheet(problem ? "background: #ffe0e0; color: black;"
                                   : "background: #ffffe0; color: black;");
    // One line while it fits the window; wrapped at the window's width beyond.
    const int room = window_.width() - 8;
    const int wide = status_->fontMetrics().horizontalAdvance(text) + 2 * status_->margin() + 2;
    status_->setWordWrap(wide > room);
    status_->setFixedWidth(std::min(wide, room));
    status_->adjustSize();
    status_->move(4, window_.height() - status_->height() - 4);
    status_->show();
    status_->raise();
    // A problem stays until the next reload; a success fades.
    if (problem)
        fade_.stop();
    else
        fade_.start(kStatusShownMs);
}

} // namespace zb
