// The program's real settings file, in a temporary folder of its own: for the tests of the
// settings adapter, of what the file holds, and of the windows.
#pragma once
#include <memory>
#include <string>

#include "platform/qt/qt_settings.h"
#include "support/temp_folder.h"

namespace zb::test {

struct SettingsFile {
    TempFolder folder;
    std::string path = folder.filePath("Zimbrool.ini");
    std::unique_ptr<QtSettingsStore> settings = reopenSettings();
    // A fresh store on the same file, as the next run of the program would see it.
    std::unique_ptr<QtSettingsStore> reopenSettings() const
    {
        return std::make_unique<QtSettingsStore>(QString::fromStdString(path));
    }
};

} // namespace zb::test
