// Reading wizard.txt: the wizard's speed, mana regeneration and shield costs, and the pictures
// of the wizard and the shield.
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

void ReadWizardFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "wizard.txt"); // missing: an error before anything changes
    WizardStats& w = e.wizard;
    in.skipHeader();
    w.speed = in.int32("the wizard's speed");
    w.manaRegen = in.number("the mana regeneration");
    w.shieldCost = in.number("the shield cost");
    w.shieldHitCost = in.number("the shield hit cost");
    const NamedPicture wizBase = ReadNamedPicture(in, "the wizard's base picture");
    const NamedPicture wizMask = ReadNamedPicture(in, "the wizard's mask picture");
    const NamedPicture shieldBase = ReadNamedPicture(in, "the shield's base picture");
    const NamedPicture shieldMask = ReadNamedPicture(in, "the shield's mask picture");

    SpriteStore& s = e.sprites;
    LoadSpritePair(e, in, wizBase, wizMask, s.picWiz, s.picMWiz);
    LoadSpritePair(e, in, shieldBase, shieldMask, s.picShield, s.picMShield);
}

} // namespace zb
