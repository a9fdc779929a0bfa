// The picture service: decoding a picture file into a surface.
#pragma once
#include "core/surface.h"
#include <optional>
#include <string>

namespace zb {

// Decodes a picture file (BMP and whatever else the platform reads) into a surface.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // The path is a real file-system path; nullopt when it cannot be read or decoded.
    virtual std::optional<Surface> load(const std::string& path) = 0;
};

} // namespace zb
