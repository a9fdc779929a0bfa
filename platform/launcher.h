#pragma once
#include <string>

namespace zb {

// Opens files in the user's programs, without a shell and without waiting.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual void openInEditor(const std::string& path) = 0;
    virtual void openInBrowser(const std::string& path) = 0;
};

} // namespace zb
