// The launcher service: opening a file in the user's editor or browser.
#pragma once
#include <string>

namespace zb {

// Opens files in the user's programs, without a shell and without waiting. Each returns
// whether the file was shown.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool openInEditor(const std::string& path) = 0;
    virtual bool openInBrowser(const std::string& path) = 0;
};

} // namespace zb
