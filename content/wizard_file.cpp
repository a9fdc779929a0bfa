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
    if (w.speed <= 0)
        in.unusual("the wizard's speed", w.speed,
                   w.speed == 0 ? "the wizard cannot walk" : "Left walks right and Right left",
                   "3 to 8");
    w.manaRegen = in.number("the mana regeneration");
    if (w.manaRegen < 0)
        in.unusual("the mana regeneration", w.manaRegen, "mana drains away by itself", "0.2 to 2");
    w.shieldCost = in.number("the shield cost");
    if (w.shieldCost < 0)
        in.unusual("the shield cost", w.shieldCost, "the shield adds mana while it is up",
                   "1 to 5");
    w.shieldHitCost = in.number("the shield hit cost");
    if (w.shieldHitCost < 0)
        in.unusual("the shield hit cost", w.shieldHitCost, "each shot the shield stops adds mana",
                   "0.5 to 2");
    const NamedPicture wizBase = ReadNamedPicture(in, "the wizard's base picture");
    const NamedPicture wizMask = ReadNamedPicture(in, "the wizard's mask picture");
    const NamedPicture shieldBase = ReadNamedPicture(in, "the shield's base picture");
    const NamedPicture shieldMask = ReadNamedPicture(in, "the shield's mask picture");

    SpriteStore& s = e.sprites;
    LoadSpritePair(e, in, wizBase, wizMask, s.picWiz, s.picMWiz);
    LoadSpritePair(e, in, shieldBase, shieldMask, s.picShield, s.picMShield);
}

} // namespace zb
