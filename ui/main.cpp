#include <QApplication>
#include <QDir>

#include "platform/qt/qt_services.h"
#include "ui/command_line.h"
#include "ui/app.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = zb::RunCommandLine(argc, argv))
        return *status;
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Zimbrool");
    QApplication::setOrganizationName("Zimbrool");
    // Relative MOD folders in index.txt resolve against the program's own folder.
    const QString folder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(folder);

    zb::App app(folder.toStdString(), std::make_unique<zb::QtSettingsStore>());
    app.start();
    // An unreadable catalogue ends the program before the event loop runs.
    if (app.ended())
        return app.exitCode();
    return QApplication::exec();
}
