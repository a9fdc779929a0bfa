// Pictures on the desktop: any format Qt reads, after the engine's checks of the file.
#pragma once
#include "platform/pictures.h"

namespace zb {

class QtPictureLoader : public PictureLoader {
public:
    std::optional<Surface> load(const std::string& path) override;
};

} // namespace zb
