#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

void ReadGameFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "game.txt");
    in.skipHeader();
    GameState& g = e.game;
    g.hitScorePenalty = in.number("hitScorePenalty");
    g.scoreDecayPerFrame = in.number("scoreDecayPerFrame");
    in.separator();
    g.largeExplBase = in.text("the large explosion's base picture");
    g.largeExplMask = in.text("the large explosion's mask picture");
    g.smallExplBase = in.text("the small explosion's base picture");
    g.smallExplMask = in.text("the small explosion's mask picture");
    g.deathExplBase = in.text("the death explosion's base picture");
    g.deathExplMask = in.text("the death explosion's mask picture");

    // The names are whole file names: no base/mask prefix.
    SpriteStore& s = e.sprites;
    s.picLargeExplBase = LoadPicture(e, BasePicturePath(e, g.largeExplBase));
    s.picLargeExplMask = LoadPicture(e, MaskPicturePath(e, g.largeExplMask));
    s.picSmallExplBase = LoadPicture(e, BasePicturePath(e, g.smallExplBase));
    s.picSmallExplMask = LoadPicture(e, MaskPicturePath(e, g.smallExplMask));
    s.picDeathExplBase = LoadPicture(e, BasePicturePath(e, g.deathExplBase));
    s.picDeathExplMask = LoadPicture(e, MaskPicturePath(e, g.deathExplMask));
}

} // namespace zb
