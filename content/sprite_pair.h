// The table readers' sprite pairs: a row's picture P as base + P and mask + P.
#pragma once
#include <vector>

#include "content/mod_files.h"
#include "core/surface.h"

namespace zb {

// Appends "base" + name to the base list, then "mask" + name to the mask list, so entry
// row + 1 of both lists holds the row's pictures.
inline void AddSpritePair(Engine& e, const ItemReader& in, const PlacedText& picture,
                          std::vector<Surface>& baseList, std::vector<Surface>& maskList)
{
    const NamedPicture base{picture, "base" + picture.text};
    baseList.push_back(LoadBasePicture(e, in, base));
    maskList.push_back(
        LoadMaskPicture(e, in, {picture, "mask" + picture.text}, base, baseList.back()));
}

} // namespace zb
