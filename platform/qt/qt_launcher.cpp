// Opening a MOD's files in the desktop's default programs.
#include "platform/qt/qt_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/qt/qt_text.h"

namespace zb {

namespace {
// MOD paths are relative to the program folder; a file URL must be absolute.
bool openLocalFile(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(q(path)).absoluteFilePath()));
}
} // namespace

bool QtLauncher::openInEditor(const std::string& path)
{
    return openLocalFile(path);
}

bool QtLauncher::openInBrowser(const std::string& path)
{
    return openLocalFile(path);
}

} // namespace zb
