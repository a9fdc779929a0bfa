// Reading game.txt: the two score factors and the three explosion pictures.
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

void ReadGameFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "game.txt");
    in.skipHeader();
    GameState& g = e.game;
    g.hitScorePenalty = in.number("the hit score penalty");
    g.scoreDecayPerFrame = in.number("the score decay per frame");
    in.separator();
    const NamedPicture largeBase = ReadNamedPicture(in, "the large explosion's base picture");
    const NamedPicture largeMask = ReadNamedPicture(in, "the large explosion's mask picture");
    const NamedPicture smallBase = ReadNamedPicture(in, "the small explosion's base picture");
    const NamedPicture smallMask = ReadNamedPicture(in, "the small explosion's mask picture");
    const NamedPicture deathBase = ReadNamedPicture(in, "the death explosion's base picture");
    const NamedPicture deathMask = ReadNamedPicture(in, "the death explosion's mask picture");
    g.largeExplBase = largeBase.fileName;
    g.largeExplMask = largeMask.fileName;
    g.smallExplBase = smallBase.fileName;
    g.smallExplMask = smallMask.fileName;
    g.deathExplBase = deathBase.fileName;
    g.deathExplMask = deathMask.fileName;

    SpriteStore& s = e.sprites;
    LoadSpritePair(e, in, largeBase, largeMask, s.picLargeExplBase, s.picLargeExplMask);
    LoadSpritePair(e, in, smallBase, smallMask, s.picSmallExplBase, s.picSmallExplMask);
    LoadSpritePair(e, in, deathBase, deathMask, s.picDeathExplBase, s.picDeathExplMask);
}

} // namespace zb
