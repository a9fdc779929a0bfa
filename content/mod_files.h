// Finding and opening a MOD's files: data-file and picture paths, loading pictures and sprite
// pairs, the unzip error and the warning for a name that climbs out of the MOD.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "content/items.h"
#include "core/surface.h"

namespace zb {

struct Engine;

// The MOD's folder cannot be read: shown as the unzip message, then the program ends.
class UnzipError : public std::runtime_error {
public:
    explicit UnzipError(const std::string& modFolder, std::optional<ReadError> why = {});
    // The MOD's folder as the catalogue gives it.
    std::string folder;
    // What failed in iface.txt, for the checker; none when the folder itself is missing.
    std::optional<ReadError> cause;
};

// A name from the MOD's files ("data\game.txt", "iface.txt") inside the MOD's folder, as a
// real path (resolveModFile). The folder is the catalogue's; only the name gets the rules of
// resolvePath.
std::string ModFilePath(const Engine& e, const std::string& name);
// modPath + dataFolder + "\" + name, as a real path.
std::string DataFilePath(const Engine& e, const std::string& name);
// Opens a data file of the MOD for reading (noting problems in the engine's log, if any).
ItemReader OpenDataFile(const Engine& e, const std::string& name);
// modPath + baseFolder + "\" + name (maskFolder for masks), as real paths.
std::string BasePicturePath(const Engine& e, const std::string& name);
std::string MaskPicturePath(const Engine& e, const std::string& name);
// A warning at the item that names a file or folder (name, in the MOD's folder "folder") that
// climbs out of the MOD's folder: it is still read, but the MOD no longer travels as one folder.
// A folder that climbs out is told at its own line, not again at every name in it.
void WarnIfOutsideMod(const ItemReader& in, const ItemPlace& at, const std::string& folder,
                      const std::string& name);
// Loads a picture; one that is missing or cannot be decoded is a ReadError naming its path.
Surface LoadPicture(Engine& e, const std::string& realPath);

// A sprite's base and mask picture files, each named by an item of a data file: the name as
// written and the file name in its folder ("comet.bmp" names "basecomet.bmp" in a table row).
struct NamedPicture {
    PlacedText name;
    std::string fileName;
};
// A picture file name written in full (game.txt, wizard.txt): no base/mask prefix.
NamedPicture InFull(PlacedText name);
// Load a base picture, then its mask: a file that cannot be read is a problem at the item that
// named it (see ItemReader::error; an empty surface once noted), a mask of another size than its
// base a warning there.
Surface LoadBasePicture(Engine& e, const ItemReader& in, const NamedPicture& base);
Surface LoadMaskPicture(Engine& e, const ItemReader& in, const NamedPicture& mask,
                        const NamedPicture& base, const Surface& basePicture);
// Both, into two picture boxes; the base is in its box before the mask is looked for.
void LoadSpritePair(Engine& e, const ItemReader& in, const NamedPicture& base,
                    const NamedPicture& mask, Surface& baseOut, Surface& maskOut);

} // namespace zb
