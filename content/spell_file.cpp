// Reading wizweapon.txt: the spell types, their pictures and the spells available.
#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"
#include "core/numbers.h"

namespace zb {

void ReadSpellFile(Engine& e)
{
    e.spells.count = 0;
    SpriteStore& s = e.sprites;
    s.imlWizWeapon.clear();
    s.inlWizWeapMask.clear();

    ItemReader in = OpenDataFile(e, "wizweapon.txt");
    in.skipHeader();
    const CountedRows rows = in.rows("the number of spell types", kTypeSlots);
    e.spellTypeCount = rows.count;
    e.spellsAvailable = in.int32("the number of spells available at the start");
    // The game needs a first spell to select: without one the MOD cannot be played.
    if (e.spellsAvailable < 1 || e.spellTypeCount < 1)
        in.fail(std::to_string(e.spellsAvailable),
                "at least one available spell (spells available of 1 or more, and at least "
                "one spell row)");
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        const std::string row = RowName("spell", r);
        in.separator();
        SpellType& t = e.spellTypes[r];
        t.name = in.text("the name of " + row);
        t.manaCost = in.int32("the mana cost of " + row);
        t.damage = in.int32("the damage of " + row);
        t.hitsPerFrame = in.int32("the hits per frame of " + row);
        // The game keeps the limit in 16 bits: a count whose low bits are 0 is a limit of 0.
        if (t.hitsPerFrame > 0 && HitLimit(t.hitsPerFrame) <= 0)
            in.unusual("the hits per frame of " + row, t.hitsPerFrame,
                       "its shots touch enemies but never hurt them", "1 to 5");
        t.piercing = in.flag("the piercing flag of " + row);
        t.healthCost = in.int32("the health cost of " + row);
        const PlacedText picture = in.placedText("the picture of " + row);
        t.picture = picture.text;
        t.speed = in.int32("the speed of " + row);
        const ItemPlace speedAt = in.place();
        t.range = in.int32("the range of " + row);
        t.element = in.text("the element of " + row);
        in.refer(Reference::To::SpellElement, t.element, 0, "the element of " + row);
        t.special = ReadSpecial(in,
                                {{"storm", Special::Storm},
                                 {"shockwave", Special::Shockwave},
                                 {"morph", Special::Morph}},
                                "the special of " + row);
        // A storm's shots start above the field and fall; any other spell's rise from the wizard.
        const bool storm = t.special == Special::Storm;
        if (t.speed != 0 && (t.speed > 0) == storm)
            in.unusual(speedAt, "the speed of " + row, t.speed,
                       storm ? "a storm's shots start above the field and rise out of sight"
                             : "its shots fall behind the wizard and vanish",
                       storm ? "-4 to -15 for a storm" : "5 to 15");
        if (storm) {
            t.stormCount = in.int32("the storm count of " + row);
            t.stormSpread = in.int32("the storm spread of " + row);
        }
        AddSpritePair(e, in, picture, s.imlWizWeapon, s.inlWizWeapMask);
    }
    e.spellTypeCount = r;
    in.endRows(rows);
}

} // namespace zb
