// A fresh folder under the system's temporary folder, removed with all it holds when its
// owner goes.
#pragma once
#include <string>

namespace zb::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string filePath(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace zb::test
