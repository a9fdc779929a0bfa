// The trash service: where a removed MOD goes.
#pragma once
#include <string>

namespace zb {

// The desktop's trash, where a removed MOD can be taken back from.
class Trash {
public:
    virtual ~Trash() = default;
    // Moves the file or folder to the trash; false where there is none or it failed.
    virtual bool moveToTrash(const std::string& path) = 0;
};

} // namespace zb
