// Reading wizweapon.txt: the spell types, their pictures and the spells available.
#include "content/format_reader.h"
#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"
#include "core/numbers.h"

namespace zb {

namespace {

// A storm's shots start above the field and fall; any other spell's rise from the wizard.
void warnStormSpeed(const ItemReader& in, const FieldFormat& speed, const std::string& name,
                    const ItemPlace& at, const SpellType& t)
{
    const bool storm = t.special == Special::Storm;
    const std::string usual = storm ? "-4 to -15 for a storm" : speed.usual;
    if (const Unusual* still = UnusualFor(speed, t.speed))
        in.unusual(at, name, t.speed, still->effect, usual);
    else if ((t.speed > 0) == storm)
        in.unusual(at, name, t.speed,
                   storm ? "a storm's shots start above the field and rise out of sight"
                         : "its shots fall behind the wizard and vanish",
                   usual);
}

} // namespace

void ReadSpellFile(Engine& e)
{
    e.spells.count = 0;
    SpriteStore& s = e.sprites;
    s.imlWizWeapon.clear();
    s.inlWizWeapMask.clear();

    ItemReader in = OpenDataFile(e, "wizweapon.txt");
    FormatReader read(in, "wizweapon.txt");
    const CountedRows rows = read.rows();
    e.spellTypeCount = rows.count;
    e.spellsAvailable = read.int32();
    // The game needs a first spell to select: without one the MOD cannot be played.
    if (e.spellsAvailable < 1 || e.spellTypeCount < 1)
        in.fail(std::to_string(e.spellsAvailable),
                "at least one available spell (spells available of 1 or more, and at least "
                "one spell row)");
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        read.beginRow(r);
        SpellType& t = e.spellTypes[r];
        t.name = read.text();
        t.manaCost = read.int32();
        t.damage = read.int32();
        // Judged on the low 16 bits that hold it.
        t.hitsPerFrame = read.int32(false);
        read.judge(read.field(), read.name(), read.place(), HitLimit(t.hitsPerFrame));
        t.piercing = read.flag();
        t.healthCost = read.int32();
        const PlacedText picture = read.placedText();
        t.picture = picture.text;
        // Judged once the special says whether it is a storm.
        t.speed = read.int32(false);
        const FieldFormat& speed = read.field();
        const std::string speedName = read.name();
        const ItemPlace speedAt = read.place();
        t.range = read.int32();
        t.element = read.text();
        read.refer(Reference::To::SpellElement, t.element, 0);
        t.special = read.special({Special::Storm, Special::Shockwave, Special::Morph});
        warnStormSpeed(in, speed, speedName, speedAt, t);
        if (t.special == Special::Storm) {
            t.stormCount = read.int32();
            t.stormSpread = read.int32();
        }
        AddSpritePair(e, in, picture, s.imlWizWeapon, s.inlWizWeapMask);
    }
    e.spellTypeCount = r;
    in.endRows(rows);
}

} // namespace zb
