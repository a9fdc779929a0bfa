#pragma once
#include <stdexcept>
#include <string>

#include "content/items.h"
#include "core/surface.h"

namespace zb {

struct Engine;

// The MOD's folder cannot be read: shown as the unzip message, then the program ends.
class UnzipError : public std::runtime_error {
public:
    explicit UnzipError(const std::string& folder);
};

// modPath + dataFolder + "\" + name, as a real path.
std::string DataFilePath(const Engine& e, const std::string& name);
// Opens a data file of the MOD for reading.
ItemReader OpenDataFile(const Engine& e, const std::string& name);
// modPath + baseFolder + "\" + name (maskFolder for masks), as real paths.
std::string BasePicturePath(const Engine& e, const std::string& name);
std::string MaskPicturePath(const Engine& e, const std::string& name);
// Loads a picture; one that is missing or cannot be decoded is a ReadError naming its path.
Surface LoadPicture(Engine& e, const std::string& realPath);

} // namespace zb
