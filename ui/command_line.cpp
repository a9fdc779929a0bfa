// The command line: --help, --version, --check, --set, --formats, --verify-replay, --install,
// --pack, --new-mod and --playtest run without a window; --mod and --edit name the MOD to open.
#include "ui/command_line.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <iostream>
#include <memory>

#include "core/limits.h"
#include "platform/libarchive_archives.h"
#include "platform/qt/qt_services.h"
#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/formats_json.h"
#include "shell/install.h"
#include "shell/replay_verify.h"
#include "shell/set_value.h"
#include "ui/caption_check.h"
#include "ui/playtest_command.h"

namespace zb {

namespace {

// Decides whether the program ends in the console or goes on to its windows: a returned status
// ends it, no value lets it open them with the MOD and edit flag filled in. The raw argv is kept
// beside Qt's decoded list, because paths have to go back to their original bytes. Play-tests
// branch off before the parser exists, as they need widgets and read their own options; the other
// branches share one windowless application object, which the caption check at the end replaces
// with a widget one. The branches are tried in a fixed order, and those that run an action first
// refuse options or counts that do not fit.
enum class Travel { Install, Pack, New };

// A path argument as the file system's bytes. The parser decodes the arguments, which turns bytes
// that are not UTF-8 into replacement characters; the argument (or the part after "--opt=")
// that decodes to the value is taken as it was given.
std::string pathArgument(int argc, char** argv, const QString& value)
{
    // Runs from the last argument down and stops before argv[0], the program's own name. When two
    // arguments decode to the same text, the later one is taken.
    for (int i = argc - 1; i > 0; --i) {
        const QByteArray raw(argv[i]);
        // Only arguments with two dashes are split, at the first equals sign: "--mod=a=b" gives
        // "a=b", while a plain path such as "a=b.zip" is compared whole.
        const qsizetype equals = raw.startsWith("--") ? raw.indexOf('=') : -1;
        const QByteArray given = equals > 0 ? raw.mid(equals + 1) : raw;
        if (QFile::decodeName(given) == value)
            return given.toStdString();
    }
    // Reached when no argument matches as a whole, as with "-oout.zip", where the value is joined
    // to a short option; the decoded text is then encoded again.
    return QFile::encodeName(value).toStdString();
}

// --install, --pack and --new-mod: one shell action, its lines printed.
int RunModAction(Travel action, const std::string& what, const std::string& zip,
                 PictureLoader& pictures, const std::string& programFolder)
{
    // The archives and the trash are declared before the shelf made from them, so they are
    // destroyed after it.
    LibArchives archives;
    QtTrash trash;
    const ModShelf shelf{archives, pictures, trash, programFolder, UserDataFolder()};
    ModAction done;
    if (action == Travel::Install) {
        // No one to ask: the MOD already there stays, the new one comes under a new name.
        done = InstallMods(shelf, what, [](const std::string& question, Replacing) {
            std::cout << question << " Keeping both.\n";
            return Clash::KeepBoth;
        });
    } else if (action == Travel::Pack) {
        // An empty zip means -o was not given, so the name is worked out from the MOD.
        done = PackMod(shelf, what, zip.empty() ? PackedName(shelf, what) : zip);
    } else {
        done = NewMod(shelf, what);
    }
    // The status picks the stream for all the lines together: anything but a clean result sends
    // every one of them to the error stream.
    for (const std::string& line : done.lines)
        (done.status == kCheckClean ? std::cout : std::cerr) << line << '\n';
    return done.status;
}

} // namespace

// No value means go on to the windows; a number is the exit status. The caller must set modToStart
// and edit beforehand, since they are written only for --mod or --edit. modToStart may also have
// been changed when a MOD turns out to be unknown and a status comes back.
std::optional<int> RunCommandLine(int argc, char** argv, std::string& modToStart, bool& edit)
{
    // Decoded by hand, because the arguments decide which kind of application object is made and
    // so must be read before there is one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The program's name alone asks for nothing, so the windows open.
    if (arguments.size() <= 1)
        return std::nullopt;
    // Tested before the QCoreApplication below is made, since a process can hold only one
    // application object at a time. Only the exact word in first place counts; "--playtest=MOD"
    // goes on to the parser.
    if (arguments[1] == "--playtest") {
        // Charts are widgets: drawn without a display unless one is asked for.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const QApplication widgets(argc, argv);
        std::vector<std::string> rest;
        // QApplication takes argc by reference and removes the arguments it handles itself, such
        // as -platform, so this loop sees only what is left. They are passed on as raw bytes.
        for (int i = 2; i < argc; ++i)
            rest.emplace_back(argv[i]);
        return RunPlaytestCommandLine(rest, QCoreApplication::applicationDirPath().toStdString());
    }

    // Held by pointer so that it can be destroyed early, before the caption check makes its
    // QApplication.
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
    const QCommandLineOption editMod(
        "edit",
        "Opens MOD (a name in index.txt or a MOD folder) in the MOD editor. A bundled MOD opens "
        "read-only, with \"Copy to my MODs...\".",
        "MOD");
    parser.addOption(editMod);
    const QCommandLineOption verifyReplay(
        "verify-replay",
        "Plays a replay (.zrp) without a window, as fast as it can, and compares the state at "
        "every checkpoint. Exit status 0: it matches, 1: \"desync at level L, frame F: ...\", "
        "2: the replay or its MOD cannot be run.",
        "FILE");
    parser.addOption(verifyReplay);
    const QCommandLineOption install(
        "install",
        "Installs the MODs in FILE (.zip, .7z, .tar.gz, .tar.xz, .tar.bz2) or a MOD folder into "
        "your data folder and lists them in its index.txt, after checking every entry and every "
        "MOD. A MOD already there is kept, the new one under a new name. Exit status as --check.",
        "FILE");
    parser.addOption(install);
    const QCommandLineOption pack(
        "pack",
        "Packs MOD (a name in index.txt or a MOD folder) into a zip to share, after checking "
        "it: its folder and an index.txt entry. Exit status as --check.",
        "MOD");
    parser.addOption(pack);
    const QCommandLineOption newMod(
        "new-mod",
        "Makes a new MOD named NAME from a template in your data folder and lists it in its "
        "index.txt: every data file but the optional feedback.txt with its rows explained, one "
        "enemy, one enemy weapon, one spell and one coin, with their pictures. Try it with --mod "
        "NAME. Exit status as --check.",
        "NAME");
    parser.addOption(newMod);
    // Declared without a value name, so its five values arrive as positional arguments. A lone "-"
    // for ROW counts as one too, not as an option.
    const QCommandLineOption set(
        "set",
        "With MOD FILE ROW FIELD VALUE: sets FIELD (its name in the guide, any letter case) of "
        "ROW (from 0; NAME:N in a file of several tables; - for a value outside the rows) in FILE "
        "(enemy.txt, Easy.zfs, ...) of "
        "MOD to VALUE, changing only that value's bytes, and prints what changed and what the "
        "checker says of it. Exit status as --check; a refused value changes nothing.");
    parser.addOption(set);
    const QCommandLineOption formats(
        "formats", "Prints the description of every data file as JSON: every field with its "
                   "kind, ranges and default.");
    parser.addOption(formats);
    // Handled before the parser when it goes first; declared here so that --help lists it and a
    // misplaced one gets a message of its own.
    const QCommandLineOption playtest(
        "playtest",
        "Plays MOD many times without a window with the play-test bots, and reports what a "
        "player meets, level by level. It goes first: zimbrool --playtest MOD [--scheme NAME,.. | "
        "--enemies N --health N --magic N --regen N --increments] [--difficulty 1,5,15,25] "
        "[--levels N] [--games N] [--player novice,steady,expert] [--seed S] [-j N] [--cap "
        "SECONDS] [-o report.html] [--json report.json] [--compare OLD.json]. Defaults: the "
        "MOD's schemes at their difficulties (or a Custom game of every type), 5 levels, 100 "
        "games per case, all three players, every core, a cap of 600 s of game time per level. "
        "Exit status 0: ran and raised no flag, 1: ran and raised flags (with --compare: a "
        "level's win rate moved beyond its interval), 2: could not run.",
        "MOD");
    parser.addOption(playtest);
    const QCommandLineOption output({"o", "output"},
                                    "With --pack: the zip to write (default: "
                                    "the MOD's folder name with .zip, here).",
                                    "FILE");
    parser.addOption(output);
    // This only feeds the help text. The parser accepts any number of positional arguments, so
    // each branch below counts them itself.
    parser.addPositionalArgument(
        "MOD", "With --check: a MOD's name in index.txt or a MOD folder (default: every MOD).",
        "[MOD]");

    // parse() only reports, where process() would print and end the program by itself. A wrong
    // option is therefore refused even beside --help.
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
    if (parser.isSet(playtest)) {
        std::cerr << "zimbrool: --playtest goes first.\nTry zimbrool --help.\n";
        return kCheckCannotRun;
    }
    const QStringList mods = parser.positionalArguments();
    // Each isSet adds 0 or 1, so 2 means both were given.
    const int alone = parser.isSet(set) + parser.isSet(formats);
    if (alone > 0) {
        if (alone > 1 || parser.isSet(check) || parser.isSet(mod) || parser.isSet(verifyReplay) ||
            parser.isSet(install) || parser.isSet(pack) || parser.isSet(newMod) ||
            mods.size() != (parser.isSet(set) ? 5 : 0)) {
            std::cerr << "zimbrool: --set takes MOD FILE ROW FIELD VALUE and --formats nothing; "
                         "each goes alone.\n"
                      << "Try zimbrool --help.\n";
            return kCheckCannotRun;
        }
        if (parser.isSet(formats)) {
            std::cout << FormatsJson();
            return 0;
        }
        QtPictureLoader pictures;
        // The count check above guarantees indexes 0 to 4: MOD, FILE, ROW, FIELD, VALUE. Only MOD
        // is taken back to its original bytes.
        const auto arg = [&mods](int k) { return mods[k].toStdString(); };
        const std::string modArg = pathArgument(argc, argv, mods[0]);
        return SetModValue(pictures, QCoreApplication::applicationDirPath().toStdString(),
                           UserDataFolder(), modArg, arg(1), arg(2), arg(3), arg(4), std::cout);
    }
    // An empty value stays empty, because further on it stands for a default: the zip's own name
    // for --pack, every MOD for --check.
    const auto path = [argc, argv](const QString& value) {
        return value.isEmpty() ? std::string() : pathArgument(argc, argv, value);
    };
    QtPictureLoader pictures;
    // Copied while the application object exists; the check still uses it after that object is
    // gone.
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    const int travelling = parser.isSet(install) + parser.isSet(pack) + parser.isSet(newMod);
    if (travelling > 0) {
        if (travelling > 1 || parser.isSet(check) || parser.isSet(mod) ||
            parser.isSet(verifyReplay) || !mods.isEmpty() ||
            (parser.isSet(output) && !parser.isSet(pack))) {
            std::cerr << "zimbrool: --install, --pack and --new-mod each go alone (-o only with "
                         "--pack).\n"
                      << "Try zimbrool --help.\n";
            return kCheckCannotRun;
        }
        // Exactly one of the three is set by now, so what is neither install nor pack must be
        // --new-mod.
        const Travel action = parser.isSet(install) ? Travel::Install
                              : parser.isSet(pack)  ? Travel::Pack
                                                    : Travel::New;
        // A new MOD's argument is its name; the others are paths.
        const std::string what =
            action == Travel::New ? parser.value(newMod).toStdString()
                                  : path(parser.value(action == Travel::Install ? install : pack));
        return RunModAction(action, what, path(parser.value(output)), pictures, programFolder);
    }
    if (parser.isSet(verifyReplay)) {
        if (parser.isSet(check) || parser.isSet(mod) || !mods.isEmpty()) {
            std::cerr << "zimbrool: --verify-replay takes one FILE and nothing else.\n"
                      << "Try zimbrool --help.\n";
            return kReplayCannotRun;
        }
        return VerifyReplay(pictures, programFolder, UserDataFolder(),
                            path(parser.value(verifyReplay)), std::cout);
    }
    // The sum is 1 when exactly one of the two is given. With both it is 2, and the test further
    // down refuses them.
    if (parser.isSet(mod) + parser.isSet(editMod) == 1 && !parser.isSet(check) && mods.isEmpty()) {
        edit = parser.isSet(editMod);
        // A folder is made absolute: the game runs in the program's folder.
        modToStart = path(parser.value(edit ? editMod : mod));
        // With an error code, is_directory answers false instead of throwing, so a name from
        // index.txt passes through unchanged.
        std::error_code ec;
        if (std::filesystem::is_directory(modToStart, ec)) {
            // A trailing slash leaves an empty file name, and then the parent is the folder meant:
            // from /games, "Foo/" becomes "/games/Foo/" and then "/games/Foo", and "." becomes
            // "/games/" and then "/games".
            std::filesystem::path folder =
                std::filesystem::absolute(modToStart, ec).lexically_normal();
            modToStart = (folder.has_filename() ? folder : folder.parent_path()).string();
        }
        // Looked up here so that an unknown MOD is told in the console before a window opens.
        // Returning also destroys the application object, leaving room for the caller's own.
        if (ModIsKnown(pictures, programFolder, UserDataFolder(), modToStart))
            return std::nullopt;
        std::cerr << NoModToStartLine(modToStart);
        return kCheckCannotRun;
    }
    // Past this point --check is set, with one MOD at most. A bare MOD name without --check is
    // refused here as well.
    if (!parser.isSet(check) || parser.isSet(mod) || parser.isSet(editMod) || mods.size() > 1) {
        std::cerr << "zimbrool: a MOD argument goes with --check, and --mod and --edit go "
                     "alone.\n"
                     "Try zimbrool --help.\n";
        return kCheckCannotRun;
    }
    // The captions are measured in the window's own widgets and fonts: widgets, still without
    // a display unless one is asked for.
    app.reset();
    // Set before the QApplication is made, because its constructor reads the variable to choose
    // the platform. A value already there is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report is all a check prints: Qt's notes on the session (no runtime folder...) are
    // not about the MOD.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Has to live until CheckMods returns, since CheckCaptionsFit builds a play window and Qt
    // allows widgets only while a QApplication exists.
    const QApplication widgets(argc, argv);
    return CheckMods(pictures, programFolder, UserDataFolder(),
                     mods.isEmpty() ? std::string() : path(mods.front()), std::cout,
                     CheckCaptionsFit);
}

} // namespace zb
