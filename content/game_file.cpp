// Reading game.txt: the two score factors and the three explosion pictures.
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

// Reads game.txt strictly in item order: header, two labelled numbers, a separator, then six
// picture names, each base before its mask. The numbers go straight into e.game. All six names are
// read before the first picture is loaded, so a read failure in a later name ends the function
// before e.sprites is touched. A picture that cannot be loaded is reported at the place kept with
// its name, not at the last item read.
void ReadGameFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "game.txt");
    in.skipHeader();
    GameState& g = e.game;
    // A factor beyond this takes the score to its limit at the first hit or within a frame.
    constexpr double kScoreLimit = 1e9;
    g.hitScorePenalty = in.number("the hit score penalty");
    // unusual only warns: -1 or 2e9 stays in g as read. A word in place of the number has become
    // 0, which passes both bounds.
    if (g.hitScorePenalty < 0 || g.hitScorePenalty > kScoreLimit)
        in.unusual("the hit score penalty", g.hitScorePenalty,
                   g.hitScorePenalty < 0 ? "a hit on the wizard raises the score"
                                         : "the first hit takes the score to its lowest",
                   "0.5 to 5");
    g.scoreDecayPerFrame = in.number("the score decay per frame");
    if (g.scoreDecayPerFrame < 0 || g.scoreDecayPerFrame > kScoreLimit)
        in.unusual("the score decay per frame", g.scoreDecayPerFrame,
                   g.scoreDecayPerFrame < 0 ? "the score grows by itself every frame"
                                            : "the score falls to its lowest at once",
                   "0 to 0.1");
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
    // The base comes first because the mask's size is compared with it.
    LoadSpritePair(e, in, largeBase, largeMask, s.picLargeExplBase, s.picLargeExplMask);
    LoadSpritePair(e, in, smallBase, smallMask, s.picSmallExplBase, s.picSmallExplMask);
    LoadSpritePair(e, in, deathBase, deathMask, s.picDeathExplBase, s.picDeathExplMask);
}

} // namespace zb
