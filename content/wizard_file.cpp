// Reading wizard.txt: the wizard's speed, mana regeneration and shield costs, and the pictures
// of the wizard and the shield.
#include "content/format_reader.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

void ReadWizardFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "wizard.txt"); // missing: an error before anything changes
    FormatReader read(in, "wizard.txt");
    WizardStats& w = e.wizard;
    w.speed = read.int32();
    w.manaRegen = read.number();
    w.shieldCost = read.number();
    w.shieldHitCost = read.number();
    const NamedPicture wizBase = InFull(read.placedText());
    const NamedPicture wizMask = InFull(read.placedText());
    const NamedPicture shieldBase = InFull(read.placedText());
    const NamedPicture shieldMask = InFull(read.placedText());

    SpriteStore& s = e.sprites;
    LoadSpritePair(e, in, wizBase, wizMask, s.picWiz, s.picMWiz);
    LoadSpritePair(e, in, shieldBase, shieldMask, s.picShield, s.picMShield);
}

} // namespace zb
