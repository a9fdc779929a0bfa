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
    const std::string wizBase = in.text("the wizard's base picture");
    const std::string wizMask = in.text("the wizard's mask picture");
    const std::string shieldBase = in.text("the shield's base picture");
    const std::string shieldMask = in.text("the shield's mask picture");

    SpriteStore& s = e.sprites;
    s.picWiz = LoadPicture(e, BasePicturePath(e, wizBase));
    s.picMWiz = LoadPicture(e, MaskPicturePath(e, wizMask));
    s.picShield = LoadPicture(e, BasePicturePath(e, shieldBase));
    s.picMShield = LoadPicture(e, MaskPicturePath(e, shieldMask));
    e.play.healthPictureShown = true; // imgHealth shows picWiz

    // Bottom centre of the field, ties to even.
    w.x = roundToInt32(e.fieldWidth() / 2.0 - s.picWiz.width / 2.0);
    w.y = roundToInt32(static_cast<double>(e.fieldHeight()) - s.picWiz.height);
}

} // namespace zb
