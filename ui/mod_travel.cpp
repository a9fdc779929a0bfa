#include "ui/mod_travel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "shell/check.h"

namespace zb {

namespace {

std::vector<std::string> localFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

FileDrops::FileDrops(QWidget* window) : QObject(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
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

ModShelf ModTravel::shelf()
{
    return {archives_, engine_.sv.pictures, trash_, engine_.sv.programFolder,
            engine_.sv.userFolder};
}

void ModTravel::tell(const ModAction& done, const std::string& title)
{
    if (done.status == kCheckClean)
        engine_.sv.dialogs.message(joinedLines(done.lines), title);
    else
        engine_.sv.dialogs.error(joinedLines(done.lines), title);
}

std::vector<std::string> ModTravel::install(const std::vector<std::string>& sources)
{
    Dialogs& dialogs = engine_.sv.dialogs;
    std::vector<std::string> names;
    for (const std::string& source : sources) {
        const ModAction done =
            InstallMods(shelf(), source, [&dialogs](const std::string& question, bool canReplace) {
                std::vector<std::string> choices = {"Keep Both", "Cancel"};
                if (canReplace)
                    choices.insert(choices.begin(), "Replace");
                const int chosen =
                    dialogs.choose(question + (canReplace ? " Replace it (the old one goes to "
                                                            "the trash), keep both, or cancel?"
                                                          : " Keep both, or cancel?"),
                                   "Install MOD", choices);
                if (chosen < 0 || choices[static_cast<size_t>(chosen)] == "Cancel")
                    return Clash::Cancel;
                return choices[static_cast<size_t>(chosen)] == "Replace" ? Clash::Replace
                                                                         : Clash::KeepBoth;
            });
        tell(done, "Install MOD");
        names.insert(names.end(), done.names.begin(), done.names.end());
    }
    return names;
}

std::vector<std::string> ModTravel::installChosen()
{
    const std::optional<std::string> file = engine_.sv.dialogs.openFile(
        "MOD archives|*.zip *.7z *.tar.gz *.tar.xz *.tar.bz2", QDir::homePath().toStdString());
    if (!file)
        return {};
    return install({*file});
}

void ModTravel::packLoaded()
{
    const ModEntry& mod = engine_.mods[static_cast<size_t>(engine_.currentMod)];
    // A MOD started from its folder is in no index: its folder names it.
    const std::string which = mod.indexFile.empty() ? resolvePath(mod.folder) : mod.name;
    const std::optional<std::string> zip = engine_.sv.dialogs.saveFile(
        "Zip archive|*.zip",
        QDir::home().filePath(QString::fromStdString(PackedName(shelf(), which))).toStdString());
    if (zip)
        tell(PackMod(shelf(), which, *zip), "Pack MOD");
}

bool ModTravel::removeShown()
{
    const ModEntry& mod = engine_.mods[static_cast<size_t>(engine_.currentMod)];
    Dialogs& dialogs = engine_.sv.dialogs;
    if (engine_.modCount == 0 || !mod.userMod || mod.indexFile.empty()) {
        dialogs.message("Only MODs you installed can be removed; the MODs that come with "
                        "Zimbrool stay.",
                        "Remove MOD");
        return false;
    }
    if (!dialogs.confirm("Remove the MOD \"" + mod.name +
                             "\"? Its folder goes to the trash; its high scores and options "
                             "are kept.",
                         "Remove MOD"))
        return false;
    const ModAction done = RemoveMod(shelf(), mod.name);
    tell(done, "Remove MOD");
    return done.status == kCheckClean;
}

} // namespace zb
