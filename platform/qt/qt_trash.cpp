// The desktop's trash, where removed MODs go.
#include "platform/qt/qt_trash.h"

#include <QFile>

#include "platform/qt/qt_text.h"

namespace zb {

bool QtTrash::moveToTrash(const std::string& path)
{
    return QFile::moveToTrash(q(path));
}

} // namespace zb
