#pragma once
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "platform/qt/qt_services.h"
#include "support/fakes.h"
#include "ui/app.h"

namespace zb::test {

// The real program's windows on a settings file in a temporary folder, with scripted answers
// to every modal box and the program folder as the working directory (as at a real start).
struct AppRig {
    explicit AppRig(const std::string& programFolder, const std::string& lastMod = "",
                    const std::string& firstRunOf = "")
        : oldCwd(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(programFolder));
        file = dir.filePath("Zimbrool.ini");
        QtSettingsStore seed(file);
        if (!lastMod.empty())
            seed.write("Mods", "LastMod", lastMod);
        // The first-run page would start a real browser.
        if (!firstRunOf.empty())
            seed.write(firstRunOf + "-Misc", "FirstRun", "1.0");
        app = std::make_unique<App>(programFolder, std::make_unique<QtSettingsStore>(file));
        app->dialogs().answerWith(&dialogs);
        app->onEnd = [this](int code) { ended.push_back(code); };
        app->start();
    }
    ~AppRig()
    {
        app.reset();
        QDir::setCurrent(oldCwd);
    }
    std::string stored(const std::string& section, const std::string& key) const
    {
        return QtSettingsStore(file).read(section, key, "<none>");
    }
    QString oldCwd;
    QTemporaryDir dir;
    QString file;
    ScriptedDialogs dialogs;
    std::vector<int> ended;
    std::unique_ptr<App> app;
};

} // namespace zb::test
