// Reading enemy.txt and enmweapon.txt: the enemy types and enemy weapons with their pictures,
// and the warning for children that lead back to their parent.
#include <vector>

#include "content/format_reader.h"
#include "content/readers.h"
#include "content/sprite_pair.h"
#include "core/engine.h"
#include "core/loaded_rows.h"

namespace zb {

namespace {

// Whether the children of row r, and theirs, lead back to r: then every death makes new
// enemies and the level is never won.
bool childrenComeBack(const Engine& e, int32_t r)
{
    int32_t t = r;
    for (int32_t step = 0; step <= e.enemyTypeMax; ++step) {
        const EnemyType& type = e.enemyTypes[static_cast<size_t>(t)];
        if (type.special != Special::Mommy || type.childCount < 1 ||
            !EnemyTypeLoaded(e, type.childType))
            return false;
        t = type.childType;
        if (t == r)
            return true;
    }
    return false;
}

// A child type's warning, at the child type of each row whose children lead back to it.
struct ChildType {
    const FieldFormat* field = nullptr; // as the format has it
    std::vector<ItemPlace> at;          // by row
};

void warnChildLoops(const Engine& e, const ItemReader& in, const ChildType& child)
{
    const FormatPart& rows = *FormatTables(FormatOf("enemy.txt"))[0];
    for (int32_t r = 0; r <= e.enemyTypeMax; ++r) {
        if (!childrenComeBack(e, r))
            continue;
        const EnemyType& t = e.enemyTypes[static_cast<size_t>(r)];
        in.unusual(child.at[static_cast<size_t>(r)], ReportName(*child.field, &rows, r),
                   t.childType,
                   t.childType == r ? "it is its own type: every death makes new ones and the "
                                      "level can never be won"
                                    : "its children's children lead back to it: every death "
                                      "makes new ones and the level can never be won",
                   "a type that is not a mommy");
    }
}

} // namespace

void ReadEnemyFile(Engine& e)
{
    CheckList& list = e.setup.wumkinTypes;
    list.items.clear();
    list.checked.clear();
    ++list.version;
    SpriteStore& s = e.sprites;
    s.imlWumkin.clear();
    s.imlWumMask.clear();

    ItemReader in = OpenDataFile(e, "enemy.txt");
    FormatReader read(in, "enemy.txt");
    // A negative count reads as none, so the last index is -1 and never wraps.
    const CountedRows rows = read.rows();
    ChildType child;
    child.at.resize(static_cast<size_t>(rows.count));
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        read.beginRow(r);
        EnemyType& t = e.enemyTypes[r];
        t.name = read.text();
        t.health = read.int32();
        t.speed = read.int32();
        t.weaponType = read.int32();
        read.refer(Reference::To::EnemyWeapon, "", t.weaponType);
        const PlacedText picture = read.placedText();
        t.picture = picture.text;
        t.fireChance = read.int32();
        t.turnRange = read.int32(); // a turn: a roll of 1 to it that comes out 1 to 4 (1: up)
        t.element = read.text();
        read.refer(Reference::To::EnemyElement, t.element, 0);
        t.killScore = read.int32();
        t.moneyChance = read.int16();
        t.special = read.special({Special::Mommy, Special::DeathShoot, Special::PolyImmune});
        if (t.special == Special::Mommy) {
            t.childType = read.int32();
            child.field = &read.field();
            child.at[static_cast<size_t>(r)] = read.place();
            read.refer(Reference::To::EnemyType, "", t.childType);
            t.childCount = read.int32();
        } else if (t.special == Special::DeathShoot) {
            t.deathShotWeapon = read.int32();
            read.refer(Reference::To::EnemyWeapon, "", t.deathShotWeapon);
        }
        AddSpritePair(e, in, picture, s.imlWumkin, s.imlWumMask);
        list.items.push_back(t.name);
        list.checked.push_back(false);
    }
    e.enemyTypeMax = r - 1;
    in.endRows(rows);
    if (child.field)
        warnChildLoops(e, in, child);
}

void ReadEnemyWeaponFile(Engine& e)
{
    e.enemyShots.count = 0;
    SpriteStore& s = e.sprites;
    s.imlWumWeap.clear();
    s.imlWumWeapMask.clear();

    ItemReader in = OpenDataFile(e, "enmweapon.txt");
    FormatReader read(in, "enmweapon.txt");
    const CountedRows rows = read.rows();
    int32_t r = 0;
    for (; r < rows.count && in.rowFollows(rows, r); ++r) {
        read.beginRow(r);
        EnemyWeaponType& t = e.enemyWeaponTypes[r];
        t.name = read.text();
        t.power = read.int32();
        const PlacedText picture = read.placedText();
        t.picture = picture.text;
        t.speed = read.int32();
        t.special = read.special({Special::CreateWumkin});
        if (t.special == Special::CreateWumkin) {
            t.createdType = read.int32();
            read.refer(Reference::To::EnemyType, "", t.createdType);
        }
        AddSpritePair(e, in, picture, s.imlWumWeap, s.imlWumWeapMask);
    }
    e.enemyWeaponTypeCount = r;
    in.endRows(rows);
}

} // namespace zb
