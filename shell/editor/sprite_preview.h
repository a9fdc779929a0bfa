// What the editor shows beside a picture: its sprite pair, the sprite as the game draws it over
// the field's background, and what is wrong with the pair.
#pragma once
#include <optional>
#include <string>

#include "core/surface.h"

namespace zb {

class PictureLoader;
class ModDocument;

struct SpritePreview {
    Surface base, mask;
    Surface drawn; // the field's background under the sprite, the sprite drawn on it
    bool baseFound = false, maskFound = false;
    bool maskOtherSize = false; // the mask is not the size of its base
    bool maskHidesAll = false;  // no pixel of the mask lets the sprite through
};

// The sprite pair a picture of the base or mask folder belongs to ("baseX" in the base folder
// goes with "maskX" in the mask folder), as the readers pair them.
SpritePreview PreviewSpritePair(PictureLoader& pictures, const ModDocument& doc,
                                const std::string& picturePath);

} // namespace zb
