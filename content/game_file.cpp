// Reading game.txt: the two score factors and the three explosion pictures.
#include "content/format_reader.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

// Puts the score factors and the explosion picture names into the game state, then loads the
// pictures into the sprite store. The read calls pass no field names, so their order must follow
// the file: two numbers, a separator, then base before mask for the large, small and death
// explosions.
void ReadGameFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "game.txt");
    FormatReader read(in, "game.txt");
    GameState& g = e.game;
    g.hitScorePenalty = read.number();
    g.scoreDecayPerFrame = read.number();
    read.separator();
    const NamedPicture largeBase = InFull(read.placedText());
    const NamedPicture largeMask = InFull(read.placedText());
    const NamedPicture smallBase = InFull(read.placedText());
    const NamedPicture smallMask = InFull(read.placedText());
    const NamedPicture deathBase = InFull(read.placedText());
    const NamedPicture deathMask = InFull(read.placedText());
    g.largeExplBase = largeBase.fileName;
    g.largeExplMask = largeMask.fileName;
    g.smallExplBase = smallBase.fileName;
    g.smallExplMask = smallMask.fileName;
    g.deathExplBase = deathBase.fileName;
    g.deathExplMask = deathMask.fileName;

    SpriteStore& s = e.sprites;
    // By now the whole file has been read and its names stored, so a format error stops the load
    // before a picture is touched.
    LoadSpritePair(e, in, largeBase, largeMask, s.picLargeExplBase, s.picLargeExplMask);
    LoadSpritePair(e, in, smallBase, smallMask, s.picSmallExplBase, s.picSmallExplMask);
    LoadSpritePair(e, in, deathBase, deathMask, s.picDeathExplBase, s.picDeathExplMask);
}

} // namespace zb
