#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"

namespace zb {

void ReadSpellFile(Engine& e)
{
    e.spells.count = 0;
    SpriteStore& s = e.sprites;
    s.imlWizWeapon.clear();
    s.inlWizWeapMask.clear();

    ItemReader in = OpenDataFile(e, "wizweapon.txt");
    in.skipHeader();
    e.spellTypeCount = std::max(in.count("the number of spell types", kTypeSlots), 0);
    e.spellsAvailable = in.int32("the number of spells available at the start");
    // The game needs a first spell to select: without one the MOD cannot be played.
    if (e.spellsAvailable < 1 || e.spellTypeCount < 1)
        in.fail(std::to_string(e.spellsAvailable),
                "at least one available spell (spells available of 1 or more, and at least "
                "one spell row)");
    for (int32_t r = 0; r < e.spellTypeCount; ++r) {
        const std::string row = RowName("spell", r);
        in.separator();
        SpellType& t = e.spellTypes[r];
        t.name = in.text("the name of " + row);
        t.manaCost = in.int32("the mana cost of " + row);
        t.damage = in.int32("the damage of " + row);
        t.hitsPerFrame = in.int32("the hits per frame of " + row);
        t.piercing = in.flag("the piercing flag of " + row);
        t.healthCost = in.int32("the health cost of " + row);
        const PlacedText picture = in.placedText("the picture of " + row);
        t.picture = picture.text;
        t.speed = in.int32("the speed of " + row);
        t.range = in.int32("the range of " + row);
        t.element = in.text("the element of " + row);
        in.refer(Reference::To::SpellElement, t.element, 0, "the element of " + row);
        t.special = in.text("the special of " + row);
        CheckSpecialWord(in, t.special, {"storm", "shockwave", "morph"}, "the special of " + row);
        if (t.special == "storm") {
            t.stormCount = in.int32("the storm count of " + row);
            t.stormSpread = in.int32("the storm spread of " + row);
        }
        AddSpritePair(e, in, picture, s.imlWizWeapon, s.inlWizWeapMask);
    }
}

} // namespace zb
