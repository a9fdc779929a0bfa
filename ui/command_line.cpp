#include "ui/command_line.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <iostream>
#include <memory>

#include "core/limits.h"
#include "platform/qt/qt_services.h"
#include "shell/check.h"
#include "shell/replays.h"
#include "ui/caption_check.h"

namespace zb {

std::optional<int> RunCommandLine(int argc, char** argv, std::string& modToStart)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.size() <= 1)
        return std::nullopt;

    auto app = std::make_unique<QCoreApplication>(argc, argv); // no display needed
    QCoreApplication::setApplicationName(kProgramTitle);
    QCoreApplication::setApplicationVersion(kProgramVersion);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Zimbrool, an engine for fixed-shooter games made of MODs. Without options it opens\n"
        "the MOD selector.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption check(
        "check", "Checks a MOD without a window, reading it as \"Run MOD\" does, and prints every "
                 "problem once as file:line: error|warning: message [item N]. Exit status 0: no "
                 "errors (warnings allowed), 1: errors, 2: the check could not run.");
    parser.addOption(check);
    const QCommandLineOption mod(
        "mod",
        "Starts in the main window of MOD (a name in index.txt or a MOD folder), without the "
        "selector.",
        "MOD");
    parser.addOption(mod);
    const QCommandLineOption verifyReplay(
        "verify-replay",
        "Plays a replay (.zrp) without a window, as fast as it can, and compares the state at "
        "every checkpoint. Exit status 0: it matches, 1: \"desync at level L, frame F: ...\", "
        "2: the replay or its MOD cannot be run.",
        "FILE");
    parser.addOption(verifyReplay);
    parser.addPositionalArgument(
        "MOD", "With --check: a MOD's name in index.txt or a MOD folder (default: every MOD).",
        "[MOD]");

    if (!parser.parse(arguments)) {
        std::cerr << "zimbrool: " << parser.errorText().toStdString() << "\n"
                  << "Try zimbrool --help.\n";
        return kCheckCannotRun;
    }
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString();
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << kProgramTitle << ' ' << kProgramVersion << '\n';
        return 0;
    }
    const QStringList mods = parser.positionalArguments();
    QtPictureLoader pictures;
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    if (parser.isSet(verifyReplay)) {
        if (parser.isSet(check) || parser.isSet(mod) || !mods.isEmpty()) {
            std::cerr << "zimbrool: --verify-replay takes one FILE and nothing else.\n"
                      << "Try zimbrool --help.\n";
            return kReplayCannotRun;
        }
        return VerifyReplay(pictures, programFolder, UserDataFolder(),
                            parser.value(verifyReplay).toStdString(), std::cout);
    }
    if (parser.isSet(mod) && !parser.isSet(check) && mods.isEmpty()) {
        // A folder is made absolute: the game runs in the program's folder.
        const QFileInfo folder(parser.value(mod));
        modToStart = (folder.isDir() ? folder.absoluteFilePath() : parser.value(mod)).toStdString();
        if (ModIsKnown(pictures, programFolder, UserDataFolder(), modToStart))
            return std::nullopt;
        std::cerr << "zimbrool: no MOD named or in the folder \"" << modToStart
                  << "\" (the names are those of index.txt)\n";
        return kCheckCannotRun;
    }
    if (!parser.isSet(check) || parser.isSet(mod) || mods.size() > 1) {
        std::cerr << "zimbrool: a MOD argument goes with --check, and --mod goes alone.\n"
                     "Try zimbrool --help.\n";
        return kCheckCannotRun;
    }
    // The captions are measured in the window's own widgets and fonts: widgets, still without
    // a display unless one is asked for.
    app.reset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report is all a check prints: Qt's notes on the session (no runtime folder...) are
    // not about the MOD.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QApplication widgets(argc, argv);
    return CheckMods(pictures, programFolder, UserDataFolder(),
                     mods.isEmpty() ? std::string() : mods.front().toStdString(), std::cout,
                     CheckCaptionsFit);
}

} // namespace zb
