// A fresh folder under the system's temporary folder, removed with all it holds when its
// owner goes.
#include "support/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace zb::test {

TempFolder::TempFolder()
{
    std::string name = (std::filesystem::temp_directory_path() / "zimbrool-test-XXXXXX").string();
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("no temporary folder: " + std::string(std::strerror(errno)));
    path_ = name;
}

TempFolder::~TempFolder()
{
    std::error_code ec; // a test that failed may leave anything behind; never throw here
    std::filesystem::remove_all(path_, ec);
}

} // namespace zb::test
