// Where the user's own MODs and index live on the desktop.
#include "platform/qt/qt_user_folder.h"

#include <QStandardPaths>

#include "core/limits.h"

namespace zb {

std::string UserDataFolder()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
            kProgramTitle)
        .toStdString();
}

} // namespace zb
