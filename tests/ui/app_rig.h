// The program's windows on the test platform, started as the window tests start them.
#pragma once
#include <QDir>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gamepad.h"
#include "support/fakes.h"
#include "support/settings_file.h"
#include "ui/app.h"

namespace zb::test {

// A controller whose events the test queues; the window polls them as it polls a real one.
struct QueuedPads : Gamepads {
    std::vector<PadEvent> queued;
    std::vector<PadEvent> poll() override { return std::exchange(queued, {}); }
    // A press and release of a button.
    void click(int32_t input)
    {
        queued.push_back({PadEvent::Button, input, 1});
        queued.push_back({PadEvent::Button, input, 0});
    }
};

// The real program's windows on the test platform and the real settings file, with scripted
// answers to every modal box, the end of the program recorded, and the program folder as the
// working directory (as at a real start).
struct AppRig : PlatformDoubles, SettingsFile, ProgramExit {
    explicit AppRig(const std::string& programFolder, const std::string& lastMod = "",
                    const std::string& userFolder = "")
        : oldCwd(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(programFolder));
        if (!lastMod.empty())
            settings->write("Mods", "LastMod", lastMod);
        app = std::make_unique<App>(
            programFolder,
            AppServices{*settings, pictures, launcher, dialogs, random, media, *this, &pads},
            userFolder);
        app->start();
    }
    ~AppRig() override
    {
        app.reset();
        QDir::setCurrent(oldCwd);
    }
    void exit(int code) override { ended.push_back(code); }
    std::string stored(const std::string& section, const std::string& key) const
    {
        return reopenSettings()->read(section, key, "<none>");
    }
    QueuedPads pads;
    QString oldCwd;
    std::vector<int> ended; // the exit codes the program ended with
    std::unique_ptr<App> app;
};

} // namespace zb::test
