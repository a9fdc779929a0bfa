// The program's entry: the command line, then the application and its windows.
#include <QApplication>
#include <QStandardPaths>

#include "platform/qt/qt_services.h"
#include "platform/random.h"
#include "ui/app.h"
#include "ui/command_line.h"
#include "ui/status_dump.h"

namespace {

// Ending the program leaves the event loop with the code.
struct LeaveEventLoop : zb::ProgramExit {
    void exit(int code) override { QCoreApplication::exit(code); }
};

} // namespace

int main(int argc, char** argv)
{
    std::string modToStart;
    bool edit = false;
    if (const std::optional<int> status = zb::RunCommandLine(argc, argv, modToStart, edit))
        return *status;
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Zimbrool");
    QApplication::setOrganizationName("Zimbrool");
    const QString folder = QCoreApplication::applicationDirPath();
    // The end-to-end journeys read what the windows show from this file (ui/status_dump.h).
    if (const QString status = qEnvironmentVariable("ZIMBROOL_STATUS_FILE"); !status.isEmpty())
        zb::InstallStatusDump(status);

    zb::QtSettingsStore settings;
    zb::QtPictureLoader pictures;
    zb::QtLauncher launcher;
    zb::QtDialogs dialogs;
    zb::MersenneRandom random;
    zb::SdlMediaPlayer media;
    // Extra controller mappings of the user's, in SDL's database format, beside the settings.
    zb::SdlGamepads pads((QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          "/Zimbrool/gamecontrollerdb.txt")
                             .toStdString());
    LeaveEventLoop leave;
    zb::App app(folder.toStdString(),
                {settings, pictures, launcher, dialogs, random, media, leave, &pads},
                zb::UserDataFolder());
    dialogs.setParent([&app] { return app.dialogParent(); });
    app.start(modToStart, edit);
    // An unreadable catalogue ends the program before the event loop runs.
    if (app.ended())
        return app.exitCode();
    return QApplication::exec();
}
