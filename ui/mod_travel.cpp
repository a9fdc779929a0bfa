// The windows' side of installing, packing, making and removing MODs: files dropped on a window
// and the dialogs that choose what to act on.
#include "ui/mod_travel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "core/engine.h"
#include "platform/dialogs.h"

namespace zb {

namespace {

// Web links and other remote URLs are left out, so a folder dragged together with an http link
// gives one path. Null data gives an empty list, which the event filter takes as a drag it does
// not handle.
std::vector<std::string> localFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

} // namespace

// The window is the parent, so the filter lives as long as the window it watches.
FileDrops::FileDrops(QWidget* window) : QObject(window)
{
    // Without this Qt sends the window no drag or drop events, and the filter would have nothing
    // to catch.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // False passes the event on to the window itself; true, below, ends its handling here.
        if (localFiles(drag->mimeData()).empty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> paths = localFiles(drop->mimeData());
        if (paths.empty())
            return false;
        drop->acceptProposedAction();
        emit dropped(paths);
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

// The shelf is asked of the engine on each call; only the engine reference is kept, so the engine
// must outlive this object.
std::vector<std::string> ModTravel::install(const std::vector<std::string>& sources)
{
    return InstallAsking(engine_, ShelfOf(engine_), sources);
}

std::vector<std::string> ModTravel::installChosen()
{
    const std::optional<std::string> file = engine_.sv.dialogs.openFile(
        "MOD archives|*.zip *.7z *.tar.gz *.tar.xz *.tar.bz2", QDir::homePath().toStdString());
    // No file chosen: nothing is installed and the list of names is empty.
    if (!file)
        return {};
    return install({*file});
}

void ModTravel::packLoaded()
{
    // The dialog starts in the home folder with a name proposed for the loaded MOD; packing
    // happens only if a path comes back.
    const std::optional<std::string> zip = engine_.sv.dialogs.saveFile(
        "Zip archive|*.zip", QDir::home()
                                 .filePath(QString::fromStdString(
                                     PackedName(ShelfOf(engine_), LoadedModToPack(engine_))))
                                 .toStdString());
    if (zip)
        PackTelling(engine_, ShelfOf(engine_), *zip);
}

std::string ModTravel::newMod()
{
    return NewModAsking(engine_, ShelfOf(engine_));
}

bool ModTravel::removeShown()
{
    return RemoveShownAsking(engine_, ShelfOf(engine_));
}

} // namespace zb
