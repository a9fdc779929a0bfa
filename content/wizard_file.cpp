#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"
#include "core/numbers.h"

namespace zb {

void ReadWizardFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "wizard.txt"); // a missing file changes nothing
    WizardStats& w = e.wizard;
    in.skipHeader();
    w.speed = in.int32("the wizard's speed");
    w.manaRegen = in.number("manaRegen");
    w.shieldCost = in.number("shieldCost");
    w.shieldHitCost = in.number("shieldHitCost");
    w.armor = 1;
    const NamedPicture wizBase = ReadNamedPicture(in, "the wizard's base picture");
    const NamedPicture wizMask = ReadNamedPicture(in, "the wizard's mask picture");
    const NamedPicture shieldBase = ReadNamedPicture(in, "the shield's base picture");
    const NamedPicture shieldMask = ReadNamedPicture(in, "the shield's mask picture");

    SpriteStore& s = e.sprites;
    LoadSpritePair(e, in, wizBase, wizMask, s.picWiz, s.picMWiz);
    LoadSpritePair(e, in, shieldBase, shieldMask, s.picShield, s.picMShield);
    e.play.healthPictureShown = true; // imgHealth shows picWiz

    // Bottom centre of the field, ties to even.
    w.x = roundToInt32(e.fieldWidth() / 2.0 - s.picWiz.width / 2.0);
    w.y = roundToInt32(static_cast<double>(e.fieldHeight()) - s.picWiz.height);
}

} // namespace zb
