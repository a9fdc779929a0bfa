// Opening a MOD's files in the desktop's default programs.
#pragma once
#include "platform/launcher.h"

namespace zb {

// The desktop's default programs for the file's type; no shell is involved. False when the
// desktop has no program for it.
class QtLauncher : public Launcher {
public:
    bool openInEditor(const std::string& path) override;
    bool openInBrowser(const std::string& path) override;
};

} // namespace zb
