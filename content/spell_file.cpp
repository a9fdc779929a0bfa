// Reading wizweapon.txt: the spell types, their pictures and the spells available.
#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"
#include "core/numbers.h"

namespace zb {

// Takes the items strictly in file order, so moving a read changes which value each field gets.
// SetUpLevel runs it again at each start of play, so it first empties what an earlier read left.
// Odd values go to in.unusual and stay in the table as read.
void ReadSpellFile(Engine& e)
{
    // Shots in flight are dropped before the types they were cast from are overwritten.
    e.spells.count = 0;
    SpriteStore& s = e.sprites;
    // AddSpritePair only appends, so without clearing both lists a second read would put the new
    // pictures behind the old ones and rows would no longer match.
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
    // Declared outside the loop because its final value is needed afterwards: rowFollows can end
    // the loop before the announced count is reached.
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        const std::string row = RowName("spell", r);
        in.separator();
        SpellType& t = e.spellTypes[r];
        t.name = in.text("the name of " + row);
        t.manaCost = in.int32("the mana cost of " + row);
        if (t.manaCost < 0)
            in.unusual("the mana cost of " + row, t.manaCost, "casting it adds mana", "5 to 200");
        t.damage = in.int32("the damage of " + row);
        if (t.damage <= 0)
            in.unusual("the damage of " + row, t.damage,
                       t.damage == 0 ? "its hits do no harm" : "each hit heals the enemy",
                       "5 to 60");
        t.hitsPerFrame = in.int32("the hits per frame of " + row);
        if (HitLimit(t.hitsPerFrame) <= 0)
            in.unusual("the hits per frame of " + row, t.hitsPerFrame,
                       "its shots touch enemies but never hurt them", "1 to 5");
        t.piercing = in.flag("the piercing flag of " + row);
        t.healthCost = in.int32("the health cost of " + row);
        if (t.healthCost < 0)
            in.unusual("the health cost of " + row, t.healthCost, "casting it heals the wizard",
                       "0 to 50");
        const PlacedText picture = in.placedText("the picture of " + row);
        t.picture = picture.text;
        t.speed = in.int32("the speed of " + row);
        // Kept now because the speed can be judged only once the special is known, and by then the
        // reader has moved on to later items.
        const ItemPlace speedAt = in.place();
        t.range = in.int32("the range of " + row);
        if (t.range <= 0)
            in.unusual("the range of " + row, t.range, "its shots vanish as they are cast",
                       "200 to 500");
        t.element = in.text("the element of " + row);
        in.refer(Reference::To::SpellElement, t.element, 0, "the element of " + row);
        t.special = ReadSpecial(in,
                                {{"storm", Special::Storm},
                                 {"shockwave", Special::Shockwave},
                                 {"morph", Special::Morph}},
                                "the special of " + row);
        // A storm's shots start above the field and fall; any other spell's rise from the wizard.
        const bool storm = t.special == Special::Storm;
        // Zero is tested first, since 0 > 0 is false and would pass for a downward speed. The
        // second test warns when sign and kind disagree: a storm with speed 8 gives true == true
        // and another spell with -3 gives false == false, while a storm with -8 passes.
        if (t.speed == 0)
            in.unusual(speedAt, "the speed of " + row, t.speed,
                       "its shots stay where they are cast",
                       storm ? "-4 to -15 for a storm" : "5 to 15");
        else if ((t.speed > 0) == storm)
            in.unusual(speedAt, "the speed of " + row, t.speed,
                       storm ? "a storm's shots start above the field and rise out of sight"
                             : "its shots fall behind the wizard and vanish",
                       storm ? "-4 to -15 for a storm" : "5 to 15");
        // Only storm rows carry these two items; reading them for another spell would swallow what
        // follows in the file.
        if (storm) {
            t.stormCount = in.int32("the storm count of " + row);
            if (t.stormCount <= 0 || t.stormCount >= kSpellShotSlots)
                in.unusual("the storm count of " + row, t.stormCount,
                           t.stormCount <= 0 ? "the storm makes no shots"
                                             : "one storm fills the table of spell shots (" +
                                                   std::to_string(kSpellShotSlots) +
                                                   ") and no other spell can be cast",
                           "5 to 30");
            t.stormSpread = in.int32("the storm spread of " + row);
        }
        AddSpritePair(e, in, picture, s.imlWizWeapon, s.inlWizWeapMask);
    }
    // Replaces the announced count with the rows really read: with 8 announced and rowFollows
    // false at r = 5, the count becomes 5.
    e.spellTypeCount = r;
    in.endRows(rows);
}

} // namespace zb
