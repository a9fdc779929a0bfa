// A fresh folder (under the system's temporary folder unless given another root), removed with
// all it holds when its owner goes.
#pragma once
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zb::test {

class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& root = std::filesystem::temp_directory_path())
    {
        std::string name = (root / "zimbrool-test-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("no temporary folder: " + std::string(std::strerror(errno)));
        path_ = name;
    }
    ~TempFolder()
    {
        std::error_code ec; // a test that failed may leave anything behind; never throw here
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string filePath(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace zb::test
