#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "content/mod_files.h"
#include "core/surface.h"

namespace zb {

// Appends "base" + name to the base list, then "mask" + name to the mask list, so entry
// row + 1 of both lists holds the row's pictures.
inline void AddSpritePair(Engine& e, const std::string& name, std::vector<Surface>& baseList,
                          std::vector<Surface>& maskList)
{
    baseList.push_back(LoadPicture(e, BasePicturePath(e, "base" + name)));
    maskList.push_back(LoadPicture(e, MaskPicturePath(e, "mask" + name)));
}

// "row 3": how the readers name a table row in their errors.
inline std::string RowName(const char* what, int row)
{
    return std::string(what) + " row " + std::to_string(row);
}

} // namespace zb
