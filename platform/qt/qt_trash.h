// The desktop's trash, where removed MODs go.
#pragma once
#include "platform/trash.h"

namespace zb {

// The desktop's trash through Qt (the freedesktop.org trash in the user's data folder).
class QtTrash : public Trash {
public:
    bool moveToTrash(const std::string& path) override;
};

} // namespace zb
